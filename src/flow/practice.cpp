// The practice table's two buttons and its kept position.
#include "flow/practice.h"

#include "aiming/shot_controls.h"
#include "flow/playback.h"
#include "flow/shot_cycle.h"
#include "flow/table_view.h"
#include "state/ball.h"

namespace qm {

void practice_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback, PracticePosition& practice) {
    end_playback(ui, timers, playback);
    mode.practice = !mode.practice;
    mode.wannaplay = 1;
    practice = PracticePosition{};
    timers.ballrolling.stop();
    timers.aimingque.stop();
    hide_all({&ui.replay, &ui.selfplay, &ui.play});
    erase_controls(ui);
    timers.Gamestart.start();
}

void again_click(Pool& p) {
    if (!p.mode.practice || !p.practice.kept) return;
    p.timers.ballrolling.stop();
    p.timers.aimingque.stop();
    p.timers.ready = 0;
    p.ui.movemouse.hide();
    for (int n = 1; n <= 4; ++n) place_ball(p.table, n, p.practice.balls[n - 1]);
    // No ball is in a pocket but the ones the position has there; their markers go.
    for (Image* m : red_markers(p.ui)) m->hide();
    hide_all({&p.ui.qballdown, &p.ui.ball8});

    prepare_next_shot(p);
    // The set-up aims at the target; the kept shot takes its place, read at
    // once as the set-up reads its own.
    p.ui.qline.set_value(p.practice.direction);
    p.ui.strength.set_value(p.practice.strength);
    p.ui.bluedot.move(p.practice.dot_left, p.practice.dot_top);
    p.table.b1s = p.ui.strength.value();
    p.table.b1d = direction_of(p.table, p.ui.qline.value());
    read_english(p.ui, p.table, p.shot);
    p.ui.window.speech_changed();
}

}  // namespace qm
