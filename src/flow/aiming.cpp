// The aiming timer's tick follows the controls and plays the shooter's turn;
// a record played back steps on at a key or a click. A change of ball size erases the balls at
// the old size and sets up again whatever was being aimed.
#include "flow/aiming.h"

#include "aiming/aiming_guide.h"
#include "aiming/drawing.h"
#include "flow/ballrolling.h"
#include "flow/layout.h"
#include "flow/playback.h"
#include "flow/recording.h"
#include "flow/retry.h"
#include "flow/shooter.h"
#include "flow/shot_cycle.h"
#include "state/ball.h"

namespace qm {

void aimingque_tick(Pool& p) {
    follow_controls(p.ui, p.sizes, p.table, p.shot, p.score, p.platform);
    play_turn(p, next_turn(p));
}

void play_turn(Pool& p, const Turn& turn) {
    switch (turn.kind) {
        case Turn::Kind::Wait: return;
        case Turn::Kind::Retry: mulligan_click(p); return;
        case Turn::Kind::Shoot: break;
    }
    const ShotRecord* recorded = turn.recorded;
    if (recorded)
        for (int n = 1; n <= 4; ++n) place_ball(p.table, n, recorded->balls[n - 1]);
    if (p.mode.interactive == 1)
        shoot_click(p);
    else
        self_play_shot(p);
    if (recorded) {
        // The cue ball's last painted place, where the first tick erases it,
        // and the score and target as the recorded SHOOT left them.
        p.table.xo1 = recorded->play.painted_x;
        p.table.yo1 = recorded->play.painted_y;
        p.score.shots = recorded->shots;
        p.score.aim = recorded->aim;
    }
    shot_started(p.ui, p.mode, p.playback);
}

void step_on(Pool& p) {
    if (shooter_of(p.mode, p.playback) != Shooter::Record) return;
    if (p.timers.aimingque.enabled()) {
        play_turn(p, turn_at_once(p.ui, p.table, p.shot, p.mode, p.settings, p.playback));
        return;
    }
    // The rolling shot to its rest at once, then through the pause after it
    // to the next shot's set-up; a game that ended stays at its end.
    for (int i = 0; i < 1000000 && p.timers.ballrolling.enabled() && p.playback.rolling != 0; ++i)
        ballrolling_tick(p);
    for (int i = 0; i < 1000 && p.timers.ballrolling.enabled() && !game_over(p.score) && p.playback.on; ++i)
        ballrolling_tick(p);
    if (p.timers.ready == 1) pool_mouse_move(p);
}

void replay_one_tick(Pool& p) {
    if (shooter_of(p.mode, p.playback) != Shooter::Record) return;
    pause_replay(p.ui, p.timers, p.playback, true);
    // Whichever of the game's timers runs: the rolling balls, the shot shown, a rack.
    for (Timer* t : {&p.timers.ballrolling, &p.timers.aimingque, &p.timers.Gamestart})
        if (t->enabled()) {
            t->tick_now();
            break;
        }
    if (p.playback.on) show_replay_status(p.ui, p.playback);
}

void replay_key(Pool& p, char key) {
    if (shooter_of(p.mode, p.playback) != Shooter::Record) return;
    switch (key) {
        case 'p': pause_replay(p.ui, p.timers, p.playback, !p.playback.paused); return;
        case 'q': quarter_speed(p.ui, p.timers, p.playback, !p.playback.quarter); return;
        case 't': replay_one_tick(p); return;
        default: step_on(p); return;
    }
}

void ball_maker_change(Pool& p) {
    // Erased with the old size, before it changes.
    erase_ball(p.ui, p.sizes, p.settings, p.table.xo1, p.table.yo1);
    erase_ball(p.ui, p.sizes, p.settings, p.table.xo2, p.table.yo2);
    erase_ball(p.ui, p.sizes, p.settings, p.table.xo3, p.table.yo3);
    erase_ball(p.ui, p.sizes, p.settings, p.table.xo4, p.table.yo4);
    derive_ball_size(p.ui, p.sizes, p.table);
    record_resize(p.ui, p.log);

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
    drawpockets(p.ui, p.table);
    redraw_resting_balls(p.ui, p.timers, p.sizes, p.table, p.score, p.settings);
}

void pocket_maker_change(Pool& p) {
    record_resize(p.ui, p.log);
    drawpockets(p.ui, p.table);
    redraw_resting_balls(p.ui, p.timers, p.sizes, p.table, p.score, p.settings);
}

void redraw_resting_balls(Controls& ui, Timers& timers, Sizes& sizes, TableState& table, Score& score, Settings& settings) {
    // While a shot is aimed or its balls roll, the timers' ticks paint them;
    // a rack on its way paints its own.
    const bool over = game_over(score);
    if (timers.aimingque.enabled() || timers.Gamestart.enabled() || (timers.ballrolling.enabled() && !over)) return;
    drawballs(ui, sizes, table, settings);
}

}  // namespace qm
