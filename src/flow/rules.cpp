// The rules: once all balls rest, the end-of-shot step judges the shot, shows
// its message, and leads to the game-over wait, the mouse wait, or after a
// settling pause to the next shot. Also clears the messages at each rack.
#include "flow/rules.h"

#include "flow/playback.h"
#include "flow/shooter.h"
#include "flow/shot_cycle.h"
#include "flow/table_view.h"
#include "table/limits.h"

namespace qm {
namespace {

// The rolling ticks a replayed shot's trails show before the next shot: about a second.
constexpr double kReplayTrailTicks = 12;

}  // namespace

void end_of_shot(Pool& p) {
    // A ball that came to rest off the cloth counts as down, without a marker.
    if (p.table.ball1 == 1) ballofftable(p.table, p.table.b1x, p.table.b1y, p.table.ball1);
    if (p.table.ball2 == 1) ballofftable(p.table, p.table.b2x, p.table.b2y, p.table.ball2);
    if (p.table.ball3 == 1) ballofftable(p.table, p.table.b3x, p.table.b3y, p.table.ball3);
    if (p.table.ball4 == 1) ballofftable(p.table, p.table.b4x, p.table.b4y, p.table.ball4);

    // The break's full strength gives way to a middling one, unless the player
    // chose it; the slider is read when the next shot is set up.
    if (p.ui.strength.value() == p.ui.strength.max() - 2)
        p.ui.strength.set_value(static_cast<int>(round_even((p.ui.strength.max() + p.ui.strength.min()) / 2.25)));

    if (shooter_of(p.mode, p.playback) == Shooter::Practice) {
        // A practice table is judged by no rule and keeps no score.
        p.score.shots = p.score.penalties = 0;
    } else {
        if (p.table.ball1 == 1 && p.table.ball2 == 0 && p.table.ball3 == 0 && p.table.ball4 == 0) p.score.done = 1;
        if (p.table.ball4 == 0 && (p.table.ball2 == 1 || p.table.ball3 == 1)) p.score.rf = 1;
        // A scratch on the shot that sank the last red and the 8-ball together
        // leaves nothing to play for: it is the scratch on the 8-ball shot.
        if (p.table.ball1 == 0 && (p.score.aim == 4 || (p.table.ball2 == 0 && p.table.ball3 == 0 && p.table.ball4 == 0))) p.score.sd = 1;
    }

    // A replayed game's end is told once, by the replay's own line, with the score.
    const bool replayed = shooter_of(p.mode, p.playback) == Shooter::Record;
    if (replayed && game_over(p.score)) {
        replay_game_over(p.score, p.playback);
    } else {
        // In self-play the praise waits while the About picture is open.
        // Each stands where it covers no ball.
        const auto show_message = [&p](Label& l) {
            place_clear(p.ui, p.table, {&l}, (p.sizes.scx - l.width()) / 2, 0.25 * p.sizes.scy);
            l.show();
        };
        if (p.score.done == 1 && (p.mode.interactive == 1 || !p.ui.about_text.visible()))
            if (Label* l = score_label(p.ui, p.score.shots)) show_message(*l);
        if (p.score.rf == 1) show_message(p.ui.redfirst);
        if (p.score.sd == 1) show_message(p.ui.suddendeath);
    }

    p.ui.window.speech_changed();

    if (game_over(p.score)) {
        // Game over: the balls rest while `ballrolling` counts the wait.
        if (p.mode.interactive == 1 && p.timers.gameover_wait == 0) {
            // The keyboard goes straight to PLAY AGAIN, before the controls it was on go.
            place_clear(p.ui, p.table, {&p.ui.replay, &p.ui.selfplay}, (p.sizes.scx - p.ui.replay.width()) / 2,
                        0.46 * p.sizes.scy, {&p.ui.redfirst, &p.ui.suddendeath, score_label(p.ui, p.score.shots)});
            p.ui.replay.show();
            p.ui.selfplay.show();
            p.ui.window.set_focus(p.ui.replay);
            erase_controls(p.ui);
            p.ui.about_text.hide();
            p.ui.about_ok.hide();
        }
        p.timers.gameover_wait = p.timers.gameover_wait + 1;
        if ((p.mode.interactive == 1 && p.timers.gameover_wait > 500) || (p.mode.interactive == 0 && p.timers.gameover_wait > 50)) {
            p.mode.wannaplay = 0;
            p.timers.ballrolling.stop();
            p.timers.Gamestart.start();
        }
        return;
    }

    p.timers.n = p.timers.n + 1;
    p.table.b1s = 0;
    p.table.b2s = 0;
    p.table.b3s = 0;
    p.table.b4s = 0;

    if (p.settings.trails == 1 && p.mode.interactive == 1 && !replayed) {
        // The trails stay until the player moves the mouse.
        p.timers.ballrolling.stop();
        const Shape& T = p.ui.Table;
        place_clear(p.ui, p.table, {&p.ui.movemouse}, T.left() + T.width() / 2 - p.ui.movemouse.width() / 2,
                    T.top() + T.height() / 2 - p.ui.movemouse.height() / 2);
        p.ui.movemouse.show();
        p.timers.ready = 1;
        return;
    }

    // A replay waits on nobody: the trails of a player's game show for a
    // moment, then the next shot is set up.
    const double settled = replayed && p.settings.trails == 1 && p.mode.interactive == 1 ? kReplayTrailTicks
                           : p.mode.interactive == 1                                      ? 2
                                                                                          : 10;
    if (p.timers.n == settled) {
        p.timers.ballrolling.stop();
        return_scratched_cue_ball(p.ui, p.table);
        prepare_next_shot(p);
    }
}

void erase_scores_balls(Controls& ui) {
    hide_all({&ui.score2, &ui.score3, &ui.score4, &ui.score5, &ui.score6, &ui.score7, &ui.score8, &ui.score9, &ui.score10,
              &ui.bigscore, &ui.suddendeath, &ui.redfirst, &ui.bestline});
    for (Image* m : red_markers(ui)) m->hide();
    hide_all({&ui.qballdown, &ui.ball8});
    for (Image* q : cue_pictures(ui)) q->hide();
    hide_all({&ui.qstickpath, &ui.replay, &ui.selfplay, &ui.poolhelp, &ui.qball_hint, &ui.OK});
}

}  // namespace qm
