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
    p.mode.wannaplay = 0;
    erase_controls(p);
    p.timers.aimingque.stop();
    for (Image* q : cue_pictures(p.ui)) {
        q->draggable = false;
        q->hide();
    }
    draw_cueball(p, p.table.b1x, p.table.b1y);
    mark_cue_ball_painted_where_aimed(p.table, p.shot);
    p.score.shots = p.score.shots + 1;
    p.timers.n = 0;
    p.ui.qstickpath.hide();
    p.timers.ballrolling.start();
    p.timers.gameover_wait = 0;
    p.platform.beep();
    record_shoot(p);
}

void aimingque_tick(Pool& p) {
    follow_controls(p);
    if (p.playback.on) {
        playback_aiming_tick(p);
        return;
    }

    if (p.mode.interactive == 0) {
        p.timers.countdown = p.timers.countdown + 1;
        if (p.timers.countdown > 10) self_play_shot(p);
    }
}

void ball_maker_change(Pool& p) {
    // Erased with the old size, before it changes.
    erase_ball(p, p.table.xo1, p.table.yo1);
    erase_ball(p, p.table.xo2, p.table.yo2);
    erase_ball(p, p.table.xo3, p.table.yo3);
    erase_ball(p, p.table.xo4, p.table.yo4);
    derive_ball_size(p);
    record_resize(p);

    if (p.score.break_ == 1 && p.timers.aimingque.enabled()) {
        // The break is being set up: rack again with balls of the new size.
        p.timers.aimingque.stop();
        p.timers.Gamestart.start();
        return;
    }
    if (p.timers.aimingque.enabled()) {
        // A later shot: set it up again with the picture of the new size.
        p.timers.aimingque.stop();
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
    const bool over = game_over(p.score);
    if (p.timers.aimingque.enabled() || p.timers.Gamestart.enabled() || (p.timers.ballrolling.enabled() && !over)) return;
    drawballs(p);
}

}  // namespace qm
