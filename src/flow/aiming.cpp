// The aiming timer's tick follows the controls and, in self-play, counts ten
// ticks before the program shoots. A change of ball size erases the balls at
// the old size and sets up again whatever was being aimed.
#include "flow/aiming.h"

#include "aiming/aiming_guide.h"
#include "aiming/drawing.h"
#include "flow/layout.h"
#include "flow/playback.h"
#include "flow/recording.h"
#include "flow/shot_cycle.h"
#include "state/ball.h"

namespace qm {
void self_play_shot(Pool& p) {
    p.wannaplay = 0;
    erase_controls(p);
    p.aimingque.stop();
    for (Image* q : cue_pictures(p)) {
        q->draggable = false;
        q->hide();
    }
    draw_cueball(p, p.b1x, p.b1y);
    p.shots = p.shots + 1;
    p.n = 0;
    p.qstickpath.hide();
    p.ballrolling.start();
    p.waiting = 0;
    p.platform.beep();
    record_shoot(p);
}

void aimingque_tick(Pool& p) {
    follow_controls(p);
    if (p.playback.on) {
        playback_aiming_tick(p);
        return;
    }

    if (p.interactive == 0) {
        p.waiting = p.waiting + 1;
        if (p.waiting > 10) self_play_shot(p);
    }
}

void ball_maker_change(Pool& p) {
    // Erased with the old size, before it changes.
    erase_ball(p, p.xo1, p.yo1);
    erase_ball(p, p.xo2, p.yo2);
    erase_ball(p, p.xo3, p.yo3);
    erase_ball(p, p.xo4, p.yo4);
    derive_ball_size(p);
    record_resize(p);

    if (p.break_ == 1 && p.aimingque.enabled()) {
        // The break is being set up: rack again with balls of the new size.
        p.aimingque.stop();
        p.Gamestart.start();
        return;
    }
    if (p.aimingque.enabled()) {
        // A later shot: set it up again with the picture of the new size.
        p.aimingque.stop();
        prepare_next_shot(p);
    }
    // The pocket mouths follow the new radius; balls at rest are painted again at the new size.
    drawpockets(p);
    redraw_resting_balls(p);
}

void pocket_maker_change(Pool& p) {
    record_resize(p);
    drawpockets(p);
    redraw_resting_balls(p);
}

void redraw_resting_balls(Pool& p) {
    // While a shot is aimed or its balls roll, the timers' ticks paint them;
    // a rack on its way paints its own.
    const bool over = p.done == 1 || p.rf == 1 || p.sd == 1;
    if (p.aimingque.enabled() || p.Gamestart.enabled() || (p.ballrolling.enabled() && !over)) return;
    drawballs(p);
}

}  // namespace qm
