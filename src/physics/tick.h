// One tick of the simulation timer `ballrolling`: every cushion contact, drop
// and ball contact inside one unit of time in time order, then painting,
// corner repair, friction and, once all balls rest, the end of the shot.
#pragma once

#include <cstdint>

#include "state/pool.h"

namespace qm {

// An optional watch on the event loop, for the simulator's checks. The game
// passes none and its loop runs, as always, until a pass finds no event.
struct PassWatch {
    std::uint64_t limit = 0;   // most passes one tick may take; 0 for no limit
    std::uint64_t passes = 0;  // passes the last tick took
    bool cut = false;          // the last tick reached the limit and left its loop there
};

// The tick without the end-of-shot step: the event passes, drawing, corner
// repair, friction and the copy of the painted places. Returns the number of
// the last pocket a ball dropped into during the tick, 0 if none. The
// headless simulator runs this alone. With a watch, the passes are counted
// and, at its limit, the loop is left as if the pass had found no event.
int simulate_tick(Pool& p, PassWatch* watch = nullptr);
// The timer's handler: `simulate_tick`, then `end_of_shot` when all four
// speeds are exactly 0.
void ballrolling_tick(Pool& p, PassWatch* watch = nullptr);

}  // namespace qm
