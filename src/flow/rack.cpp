// Racking a game (one tick of `Gamestart`) and the buttons that start one.
// Every starter stops the simulation first, so a shot in progress is
// abandoned without being judged.
#include "flow/rack.h"

#include <cmath>

#include "aiming/drawing.h"
#include "flow/layout.h"
#include "flow/playback.h"
#include "flow/recording.h"
#include "flow/rules.h"
#include "flow/shot_cycle.h"

namespace qm {

void gamestart_tick(Pool& p) {
    // The rack abandons any shot in progress. Its starters stop the simulation
    // when they ask for it, but SHOOT may still be clicked in the 100 ms
    // before it comes (after a ball-size change during the break set-up):
    // that shot must not roll on beside the new rack's aiming.
    p.ballrolling.stop();

    // The mode of this game is latched here; the buttons only ask for one.
    p.interactive = 0;
    if (p.wannaplay == 1) p.interactive = 1;

    set_ball_skin(p, SkinRule::Rack);

    p.window.clear_painting();
    erase_controls(p);
    erase_scores_balls(p);
    drawtable(p);

    // A rack ends any wait for a mouse movement, so that the first movement
    // in the new game does not set up a second shot before the first is played.
    p.ready = 0;
    p.movemouse.hide();
    if (!p.playback.on) p.replay_status.hide();

    p.change_target.disable();
    p.restart.disable();

    p.ball1 = p.ball2 = p.ball3 = p.ball4 = 1;
    p.aim = 1;
    p.done = p.rf = p.sd = 0;

    p.qline.set_value(5000);
    p.strength.set_value(p.strength.max() - 2);

    if (p.interactive == 0) {
        p.play.show();
        p.play.enable();
        p.window.set_focus(p.play);
    }

    // The 8-ball at the apex facing the cue ball; the reds behind it, all
    // 1.07 diameters apart so that no two touch.
    const double l = p.Table.left(), t = p.Table.top(), w = p.Table.width(), h = p.Table.height();
    const double d = p.balldiameter;
    const double mid = t + h / 2;
    p.b1x = l + w / 4;
    p.b1y = mid;
    p.b4x = l + 0.85 * w;
    p.b4y = mid;
    p.b2x = l + 0.85 * w + std::cos(p.Pi / 6) * 1.07 * d;
    p.b2y = mid - 1.07 * d / 2;
    p.b3x = l + 0.85 * w + std::cos(p.Pi / 6) * 1.07 * d;
    p.b3y = mid + 1.07 * d / 2;
    p.b1s = p.b2s = p.b3s = p.b4s = 0;
    p.b1d = p.b2d = p.b3d = p.b4d = 0;
    p.b1spinx = p.b2spinx = p.b3spinx = p.b4spinx = 0;
    p.b1spiny = p.b2spiny = p.b3spiny = p.b4spiny = 0;
    p.b1spinz = p.b2spinz = p.b3spinz = p.b4spinz = 0;

    p.mrb1 = p.mrb2 = p.mrb3 = p.mrb4 = p.mrb5 = p.mrb6 = 0;
    p.mrb11 = p.mrb21 = p.mrb31 = p.mrb41 = p.mrb51 = 0;
    p.mrb61 = 0;
    p.break_ = 0;
    p.shots = 0;
    p.penalties = 0;
    record_rack(p);

    prepare_next_shot(p);

    p.Gamestart.stop();
}

void play_click(Pool& p) {
    end_playback(p);
    p.wannaplay = 1;
    p.ballrolling.stop();
    p.aimingque.stop();
    p.replay.hide();
    p.play.hide();
    p.Gamestart.start();
}

void replay_click(Pool& p) {
    end_playback(p);
    p.ballrolling.stop();
    p.replay.hide();
    p.selfplay.hide();
    p.wannaplay = 1;
    p.Gamestart.start();
}

void selfplay_click(Pool& p) {
    end_playback(p);
    p.ballrolling.stop();
    p.replay.hide();
    p.selfplay.hide();
    p.wannaplay = 0;
    p.Gamestart.start();
}

void selfplaymode_click(Pool& p) {
    end_playback(p);
    p.ballrolling.stop();
    p.selfplay.hide();
    p.wannaplay = 0;
    erase_controls(p);
    p.aimingque.stop();
    p.Gamestart.start();
}

void restart_click(Pool& p) {
    end_playback(p);
    // The mode stays as it is: an interactive game racks another interactive one.
    p.aimingque.stop();
    p.ballrolling.stop();
    p.replay.hide();
    p.Gamestart.start();
}

}  // namespace qm
