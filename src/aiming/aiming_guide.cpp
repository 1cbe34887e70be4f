// Placeholder: not built yet.
#include "aiming/aiming_guide.h"

namespace qm {

void aimingque_tick(Pool& p) {}
void aim_at_target(Pool& p) {}
void change_target_click(Pool& p) {}

}  // namespace qm
