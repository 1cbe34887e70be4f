// Keeping pictures and balls on the cloth.
#pragma once

#include "state/table_state.h"

namespace qm {

// Pulls a square picture of side `width` back inside the cloth.
void table_limits(TableState& p, double& left, double& top, double width);
// Clears `ball` when the centre lies outside the cloth; never sets it.
void ballofftable(TableState& p, double ballx, double bally, double& ball);

}  // namespace qm
