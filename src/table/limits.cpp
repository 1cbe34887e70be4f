// Placeholder: not built yet.
#include "table/limits.h"

namespace qm {

void table_limits(Pool& p, double& left, double& top, double width) {}
void ballofftable(Pool& p, double ballx, double bally, double& ball) {}
void fix_corners(Pool& p) {}
void q_in_corner(Pool& p) {}

}  // namespace qm
