// The motion of one ball: moving it, finding its next cushion contact, one
// tick of cloth friction. Lengths in twips, speeds and spins in twips per
// tick, angles in radians measured with `Pi`.
#pragma once

#include "state/table_state.h"

namespace qm {

// Moves the ball along its velocity for `dt` ticks (0 or negative included).
void advance_ball(double& x, double& y, double& s, double& d, double dt);
// For a ball with speed above 0: on a cushion contact no later than `t2`,
// lowers `t2` to it, raises `flag` and sets `side` (1 top, 2 right, 3 bottom,
// 4 left); otherwise lowers `flag` and leaves `t2` and `side` alone. A ball
// already past a cushion line and heading further meets it at `t1`.
void check_cushions(TableState& p, double& x, double& y, double& s, double& d, double& flag, double& t1, double& t2,
                    int& side);
// One tick of cloth friction: sliding turns into rolling, the path bends, the
// ball slows, its spins decay, and a slow ball stops.
void apply_cloth_friction(TableState& p, double& s, double& d, double& spinx, double& spiny, double& spinz);

}  // namespace qm
