// The rules: once all balls rest, the end-of-shot step judges the shot, shows
// its message, and leads to the game-over wait, the mouse wait, or after a
// settling pause to the next shot. Also clears the messages at each rack.
#include "flow/rules.h"

#include "flow/shot_cycle.h"
#include "table/limits.h"

namespace qm {
Label* score_label(Pool& p, double shots) {
    if (shots > 10) return &p.bigscore;
    if (shots == 10) return &p.score10;
    if (shots == 9) return &p.score9;
    if (shots == 8) return &p.score8;
    if (shots == 7) return &p.score7;
    if (shots == 6) return &p.score6;
    if (shots == 5) return &p.score5;
    if (shots == 4) return &p.score4;
    if (shots == 3) return &p.score3;
    if (shots == 2) return &p.score2;
    return nullptr;
}

void end_of_shot(Pool& p) {
    // A ball that came to rest off the cloth counts as down, without a marker.
    if (p.ball1 == 1) ballofftable(p, p.b1x, p.b1y, p.ball1);
    if (p.ball2 == 1) ballofftable(p, p.b2x, p.b2y, p.ball2);
    if (p.ball3 == 1) ballofftable(p, p.b3x, p.b3y, p.ball3);
    if (p.ball4 == 1) ballofftable(p, p.b4x, p.b4y, p.ball4);

    // The break's full strength gives way to a middling one, unless the player
    // chose it; the slider is read when the next shot is set up.
    if (p.strength.value() == p.strength.max() - 2)
        p.strength.set_value(static_cast<int>(round_even((p.strength.max() + p.strength.min()) / 2.25)));

    if (p.ball1 == 1 && p.ball2 == 0 && p.ball3 == 0 && p.ball4 == 0) p.done = 1;
    if (p.ball4 == 0 && (p.ball2 == 1 || p.ball3 == 1)) p.rf = 1;
    // A scratch on the shot that sank the last red and the 8-ball together
    // leaves nothing to play for: it is the scratch on the 8-ball shot.
    if (p.ball1 == 0 && (p.aim == 4 || (p.ball2 == 0 && p.ball3 == 0 && p.ball4 == 0))) p.sd = 1;

    // In self-play the praise waits while the About picture is open.
    if (p.done == 1 && (p.interactive == 1 || !p.about_text.visible()))
        if (Label* l = score_label(p, p.shots)) l->show();
    if (p.rf == 1) p.redfirst.show();
    if (p.sd == 1) p.suddendeath.show();

    p.window.speech_changed();

    if (p.done == 1 || p.rf == 1 || p.sd == 1) {
        // Game over: the balls rest while `ballrolling` counts the wait.
        if (p.interactive == 1 && p.waiting == 0) {
            erase_controls(p);
            p.about_text.hide();
            p.about_ok.hide();
            p.replay.show();
            p.selfplay.show();
            p.window.set_focus(p.replay);
        }
        p.waiting = p.waiting + 1;
        if ((p.interactive == 1 && p.waiting > 500) || (p.interactive == 0 && p.waiting > 50)) {
            p.wannaplay = 0;
            p.ballrolling.stop();
            p.Gamestart.start();
        }
        return;
    }

    p.n = p.n + 1;
    p.b1s = 0;
    p.b2s = 0;
    p.b3s = 0;
    p.b4s = 0;

    if (p.trails == 1 && p.interactive == 1) {
        // The trails stay until the player moves the mouse.
        p.ballrolling.stop();
        p.movemouse.show();
        p.ready = 1;
        return;
    }

    if ((p.interactive == 1 && p.n == 2) || (p.interactive == 0 && p.n == 10)) {
        p.ballrolling.stop();
        return_scratched_cue_ball(p);
        prepare_next_shot(p);
    }
}

void erase_scores_balls(Pool& p) {
    hide_all({&p.score2, &p.score3, &p.score4, &p.score5, &p.score6, &p.score7, &p.score8, &p.score9, &p.score10,
              &p.bigscore, &p.suddendeath, &p.redfirst});
    for (Image* m : red_markers(p)) m->hide();
    hide_all({&p.qballdown, &p.ball8});
    for (Image* q : cue_pictures(p)) q->hide();
    hide_all({&p.qstickpath, &p.replay, &p.selfplay, &p.poolhelp, &p.qball_hint, &p.OK});
}

}  // namespace qm
