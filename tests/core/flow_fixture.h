// A started game that can be racked in either mode and stepped tick by tick,
// for the tests of racking, the shot cycle, the rules, the aiming guide and
// the retry.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "fixture.h"
#include "flow/rack.h"
#include "stepping.h"

namespace qm {

struct FlowGame : StartedGame {
    explicit FlowGame(std::uint64_t seed = 1) : StartedGame(Screen{}, seed) {}

    // Runs timer ticks in time order until `done` holds; false if it never did.
    bool step_until(const std::function<bool()>& done, int max_steps = 100000) {
        return qm::step_until(p, done, max_steps);
    }

    // The first rack after start-up: a self-play game, its break being aimed.
    void first_rack() { step_until([&] { return p.timers.Gamestart.ticks() > 0; }); }

    // "CLICK HERE TO PLAY" and the interactive rack that follows it.
    void interactive_rack() {
        first_rack();
        p.ui.play.click();
        const auto racks = p.timers.Gamestart.ticks();
        step_until([&] { return p.timers.Gamestart.ticks() > racks; });
    }

    // A rack in the mode asked for: interactive, or the self-play one.
    void rack(bool interactive) {
        if (interactive)
            interactive_rack();
        else
            first_rack();
    }

    // As if a shot were under way: aiming stopped, the balls rolling.
    void mid_shot() {
        p.timers.aimingque.stop();
        p.timers.ballrolling.start();
    }

    // Steps until the balls of the shot in progress rest and the next shot is
    // being aimed, the mouse is awaited or the game is over.
    bool until_shot_settles() {
        return step_until([&] { return !p.timers.ballrolling.enabled() || game_over(p.score); });
    }

    // An interactive rack, trails set as asked, and a gentle break played to rest.
    void gentle_break(int trails) {
        interactive_rack();
        p.settings.trails = trails;
        gentle_shot();
        rest_ticks();
    }

    // A soft shot straight to the left, away from the object balls, played as
    // the mode of the game plays it (SHOOT, or the program's own shot).
    void gentle_shot() {
        p.ui.qline.set_value(8142);
        p.ui.strength.set_value(p.ui.strength.min());
        if (p.mode.interactive == 1) {
            p.ui.shoot.click();
        } else {
            while (!p.timers.ballrolling.enabled() && p.timers.aimingque.enabled()) p.timers.aimingque.tick();
        }
    }

    // Ticks the simulation until it stops; returns how many ticks found the
    // balls at rest (the end-of-shot step counts them in `n`).
    int rest_ticks(int max_ticks = 100000) {
        for (int i = 0; i < max_ticks && p.timers.ballrolling.enabled(); ++i) p.timers.ballrolling.tick();
        return static_cast<int>(p.timers.n);
    }

    // The program's own break (self-play recorded), `change` made after
    // `ticks` ticks of its roll, then rolled to rest.
    void break_changed_while_rolling(int ticks, const std::function<void(Pool&)>& change) {
        platform.keeps_records = true;
        p.log.self_play = true;
        first_rack();
        while (!p.timers.ballrolling.enabled()) p.timers.aimingque.tick();
        for (int i = 0; i < ticks; ++i) p.timers.ballrolling.tick();
        change(p);
        rest_ticks();
    }

    // Every object ball off the table, as the pocketing leaves them.
    void sink(double& x, double& on) {
        x = 2 * p.sizes.scx;
        on = 0;
    }
};

}  // namespace qm
