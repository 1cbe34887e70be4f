// Playing a started game by hand: its timers stepped in time order until
// something happens, and "CLICK HERE TO PLAY" as a player takes it over.
#pragma once

#include <functional>

#include "state/pool.h"

namespace qm {

// Runs timer ticks in time order until `done` holds; false if it never does.
inline bool step_until(Pool& p, const std::function<bool()>& done, int max_steps = 100000) {
    for (int i = 0; i < max_steps && !done(); ++i)
        if (!p.ui.window.step_timers()) break;
    return done();
}

// Waits for the first rack, clicks "CLICK HERE TO PLAY" and steps on until
// the player's first shot is being set up; false if it never is.
inline bool take_over(Pool& p) {
    if (!step_until(p, [&] { return p.timers.Gamestart.ticks() > 0; })) return false;
    p.ui.play.click();
    return step_until(p, [&] { return p.timers.aimingque.enabled(); }) && p.mode.interactive == 1;
}

}  // namespace qm
