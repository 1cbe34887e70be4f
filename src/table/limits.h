// Keeping pictures and balls on the cloth, and repairing the look of the
// corner pockets after balls were painted over them.
#pragma once

#include "state/pool.h"

namespace qm {

// Pulls a square picture of side `width` back inside the cloth.
void table_limits(Pool& p, double& left, double& top, double width);
// Clears `ball` when the centre lies outside the cloth; never sets it.
void ballofftable(Pool& p, double ballx, double bally, double& ball);
// Repaints the four corner squares from the retained table drawing.
void fix_corners(Pool& p);
// Repaints the corners when the cue ball was last painted near one.
void q_in_corner(Pool& p);

}  // namespace qm
