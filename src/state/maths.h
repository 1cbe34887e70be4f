// Angle arithmetic shared by the table and the physics: the direction of a
// vector in radians, measured with `Pi`.
#pragma once

#include "state/table_state.h"

namespace qm {

// Sets `angle` to the direction of (dx, dy); leaves it for the zero vector.
void vector_angle(TableState& p, double dx, double dy, double& angle);

}  // namespace qm
