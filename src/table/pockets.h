// The pocket mouths as numbers: the limits p1 .. p6 along the cushions where
// a ball at a cushion line drops instead of rebounding.
#pragma once

#include "state/table_state.h"

namespace qm {

// Sets p1 .. p6 from the cloth, the pocket diameters and the ball radius: a
// quarter of the ball radius inside where each pocket circle meets the cushion.
void pocket_mouths(TableState& p);

}  // namespace qm
