// Lays the table and every control out in proportion to the screen. The name
// `drawtable` is kept where other code and the notes use it, but it draws
// nothing: it places the controls, and the toolkit paints them.
#pragma once

#include "state/pool.h"

namespace qm {

// Places every control from the screen size, sets scx, scy, engmax and the
// ranges of the size and strength sliders, and places the pockets.
void drawtable(Pool& p);

}  // namespace qm
