// One tick of the simulation timer: every contact, drop and rebound inside
// one unit of time in order, then painting, friction and the end of the shot.
#pragma once

#include "state/pool.h"

namespace qm {

void ballrolling_tick(Pool& p);

}  // namespace qm
