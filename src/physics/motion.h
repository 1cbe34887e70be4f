// The motion of one ball: moving it, finding its next cushion contact, one
// tick of cloth friction, and the direction of a vector.
#pragma once

#include "state/pool.h"

namespace qm {

void advance_ball(double& x, double& y, double& s, double& d, double dt);
void check_cushions(Pool& p, double& x, double& y, double& s, double& d, double& flag, double& t1, double& t2,
                    int& side);
void apply_cloth_friction(Pool& p, double& s, double& d, double& spinx, double& spiny, double& spinz);
// Sets `angle` to the direction of (dx, dy); leaves it for the zero vector.
void vector_angle(Pool& p, double dx, double dy, double& angle);

}  // namespace qm
