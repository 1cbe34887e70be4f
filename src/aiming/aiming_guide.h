// The aiming timer: keeps the shot in step with the controls, aims at the
// target, draws the aiming line and object balls, and shoots in self-play.
#pragma once

#include "state/pool.h"

namespace qm {

void aimingque_tick(Pool& p);
void aim_at_target(Pool& p);
void change_target_click(Pool& p);

}  // namespace qm
