// Lays the table and every control out in proportion to the screen.
#pragma once

#include "state/pool.h"

namespace qm {

// Places every control from the screen size, sets scx, scy, engmax and the
// ranges of the size and strength sliders, and draws the pockets.
void drawtable(Pool& p);

}  // namespace qm
