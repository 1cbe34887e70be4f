// Racking a game (one tick of `Gamestart`) and the buttons that start one.
// Every starter stops the simulation first, so a shot in progress is
// abandoned without being judged.
#include "flow/rack.h"

#include <cmath>

#include "aiming/drawing.h"
#include "flow/layout.h"
#include "flow/playback.h"
#include "flow/practice_position.h"
#include "flow/recording.h"
#include "flow/rules.h"
#include "flow/shot_cycle.h"

namespace qm {

void gamestart_tick(Pool& p) {
    // The rack abandons any shot in progress. Its starters stop the simulation
    // when they ask for it, but SHOOT may still be clicked in the 100 ms
    // before it comes (after a ball-size change during the break set-up):
    // that shot must not roll on beside the new rack's aiming.
    p.timers.ballrolling.stop();

    // The mode of this game is latched here; the buttons only ask for one.
    p.mode.interactive = 0;
    if (p.mode.wannaplay == 1) p.mode.interactive = 1;
    rack_practice(p.ui, p.mode, p.playback, p.practice);

    set_ball_skin(p.sizes, p.table, SkinRule::Rack);

    p.ui.window.clear_painting();
    erase_controls(p.ui);
    erase_scores_balls(p.ui);
    drawtable(p.ui, p.sizes, p.table, p.shot);

    // A rack ends any wait for a mouse movement, so that the first movement
    // in the new game does not set up a second shot before the first is played.
    p.timers.ready = 0;
    p.ui.movemouse.hide();
    if (!p.playback.on) p.ui.replay_status.hide();

    p.ui.change_target.disable();
    p.ui.restart.disable();

    p.table.ball1 = p.table.ball2 = p.table.ball3 = p.table.ball4 = 1;
    p.score.aim = 1;
    p.score.done = p.score.rf = p.score.sd = 0;

    p.ui.qline.set_value(5000);
    p.ui.strength.set_value(p.ui.strength.max() - 2);

    if (p.mode.interactive == 0) {
        p.ui.play.show();
        p.ui.play.enable();
        p.ui.window.set_focus(p.ui.play);
    }

    // The 8-ball at the apex facing the cue ball; the reds behind it, all
    // 1.07 diameters apart so that no two touch.
    const double l = p.ui.Table.left(), t = p.ui.Table.top(), w = p.ui.Table.width(), h = p.ui.Table.height();
    const double d = p.table.balldiameter;
    const double mid = t + h / 2;
    p.table.b1x = l + w / 4;
    p.table.b1y = mid;
    p.table.b4x = l + 0.85 * w;
    p.table.b4y = mid;
    p.table.b2x = l + 0.85 * w + std::cos(p.table.Pi / 6) * 1.07 * d;
    p.table.b2y = mid - 1.07 * d / 2;
    p.table.b3x = l + 0.85 * w + std::cos(p.table.Pi / 6) * 1.07 * d;
    p.table.b3y = mid + 1.07 * d / 2;
    p.table.b1s = p.table.b2s = p.table.b3s = p.table.b4s = 0;
    p.table.b1d = p.table.b2d = p.table.b3d = p.table.b4d = 0;
    p.table.b1spinx = p.table.b2spinx = p.table.b3spinx = p.table.b4spinx = 0;
    p.table.b1spiny = p.table.b2spiny = p.table.b3spiny = p.table.b4spiny = 0;
    p.table.b1spinz = p.table.b2spinz = p.table.b3spinz = p.table.b4spinz = 0;

    p.retry.mrb1 = p.retry.mrb2 = p.retry.mrb3 = p.retry.mrb4 = p.retry.mrb5 = p.retry.mrb6 = 0;
    p.retry.mrb11 = p.retry.mrb21 = p.retry.mrb31 = p.retry.mrb41 = p.retry.mrb51 = 0;
    p.retry.mrb61 = 0;
    p.score.break_ = 0;
    p.score.shots = 0;
    p.score.penalties = 0;
    record_rack(p.ui, p.sizes, p.mode, p.settings, p.log, p.playback);

    prepare_next_shot(p);

    p.timers.Gamestart.stop();
}

void play_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback) {
    end_playback(ui, timers, playback);
    mode.wannaplay = 1;
    timers.ballrolling.stop();
    timers.aimingque.stop();
    ui.replay.hide();
    ui.play.hide();
    timers.Gamestart.start();
}

void replay_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback) {
    end_playback(ui, timers, playback);
    timers.ballrolling.stop();
    ui.replay.hide();
    ui.selfplay.hide();
    mode.wannaplay = 1;
    timers.Gamestart.start();
}

void selfplay_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback) {
    end_playback(ui, timers, playback);
    timers.ballrolling.stop();
    ui.replay.hide();
    ui.selfplay.hide();
    mode.wannaplay = 0;
    timers.Gamestart.start();
}

void selfplaymode_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback) {
    end_playback(ui, timers, playback);
    timers.ballrolling.stop();
    ui.selfplay.hide();
    mode.wannaplay = 0;
    erase_controls(ui);
    timers.aimingque.stop();
    timers.Gamestart.start();
}

void restart_click(Controls& ui, Timers& timers, Playback& playback) {
    end_playback(ui, timers, playback);
    // The mode stays as it is: an interactive game racks another interactive one.
    timers.aimingque.stop();
    timers.ballrolling.stop();
    ui.replay.hide();
    timers.Gamestart.start();
}

}  // namespace qm
