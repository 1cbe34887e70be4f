// One tick of the simulation timer `ballrolling`: every cushion contact, drop
// and ball contact inside one unit of time in time order, then painting,
// corner repair, friction and, once all balls rest, the end of the shot.
#pragma once

#include "state/pool.h"

namespace qm {

// The tick without the end-of-shot step: the event passes, drawing, corner
// repair, friction and the copy of the painted places. Returns the number of
// the last pocket a ball dropped into during the tick, 0 if none. The
// headless simulator runs this alone.
int simulate_tick(Pool& p);
// The timer's handler: `simulate_tick`, then `end_of_shot` when all four
// speeds are exactly 0.
void ballrolling_tick(Pool& p);

}  // namespace qm
