// The simulation timer `ballrolling`: one tick of the balls and what the game
// makes of it (a dropped ball taken off with its marker and any penalty, the
// painting, the corner repair) and, once all balls rest, the end of the shot.
#pragma once

#include "physics/tick.h"
#include "state/pool.h"

namespace qm {

// The tick without the end-of-shot step: `simulate_tick`, the drop's effects,
// the balls painted, the corners repaired and the painted places recorded.
// The headless simulator's `shot` runs this alone.
TickEvents roll_balls(Pool& p, PassWatch* watch = nullptr);
// The timer's handler: `roll_balls`, then `end_of_shot` when all four speeds
// are exactly 0.
void ballrolling_tick(Pool& p, PassWatch* watch = nullptr);

}  // namespace qm
