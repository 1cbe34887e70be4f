// One unit of simulated time: every cushion contact, drop and ball contact in
// time order, then cloth friction. It reports what happened and leaves the
// game's response (the click of a contact, markers, penalty, painting) to the
// timer's handler.
#pragma once

#include <cstdint>

#include "physics/pass_event.h"
#include "state/table_state.h"
#include "ui/tick_path.h"

namespace qm {

// An optional watch on the event loop, for the simulator's checks. The game
// passes none and its loop runs, as always, until a pass finds no event.
struct PassWatch {
    std::uint64_t limit = 0;   // most passes one tick may take; 0 for no limit
    std::uint64_t passes = 0;  // passes the last tick took
    bool cut = false;          // the last tick reached the limit and left its loop there
};

// What one tick did. A drop ends the tick's motion, so there is one at most.
struct TickEvents {
    int dropped = 0;           // the ball that dropped into a pocket, 0 if none
    int pocket = 0;            // the pocket it dropped into, 1 .. 6, 0 if none
    int cushion_contacts = 0;  // cushion contacts resolved, the drop included
    int ball_contacts = 0;     // ball contacts resolved
    // The last pass the tick ran. It began at the last contact resolved
    // before it (0 if none) and found nothing, unless it found the drop that
    // ended the tick, or the pass watch ended the tick after it.
    PassEvent last;
    // Where the balls stood at the tick's start, at each event it resolved
    // (as they reached it) and at its end.
    TickPath path;
};

// The event passes and friction. A dropped ball is left on its pocket's
// centre, at rest and still counted on the table, for the caller to take off.
// With a watch, the passes are counted and, at its limit, the loop is left as
// if the pass had found no event. With `hold_balls` (a game that has ended)
// the events are still searched and resolved but no ball is moved.
TickEvents simulate_tick(TableState& p, PassWatch* watch = nullptr, bool hold_balls = false);

}  // namespace qm
