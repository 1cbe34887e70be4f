// The motion of one ball: moving it, finding its next cushion contact, one
// tick of cloth friction. Lengths in twips, speeds and spins in twips per
// tick, angles in radians measured with `Pi`.
#pragma once

#include <optional>

#include "state/table_state.h"

namespace qm {

// Moves the ball along its velocity for `dt` ticks (0 or negative included).
void advance_ball(double& x, double& y, double s, double d, double dt);

// A ball's contact with a cushion line: when, and which cushion (1 top,
// 2 right, 3 bottom, 4 left).
struct CushionContact {
    double t = 0;
    int side = 0;
};
// For a ball with speed above 0: its cushion contact in the window `t1` ..
// `t2`, the end included, if it has one. A ball already past a cushion line
// and heading further meets it at `t1`.
std::optional<CushionContact> check_cushions(const TableState& p, double x, double y, double s, double d, double t1,
                                             double t2);
// One tick of cloth friction: sliding turns into rolling, the path bends, the
// ball slows, its spins decay, and a slow ball stops.
void apply_cloth_friction(TableState& p, double& s, double& d, double& spinx, double& spiny, double& spinz);

}  // namespace qm
