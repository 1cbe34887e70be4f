// Placeholder: not built yet.
#include "table/pocketing.h"

namespace qm {

void check_pockets(Pool& p, double& x, double& y, double& s, double& d, double& spinx, double& spiny, double& spinz, double& t1, double& t2, int& side, double& sink) {}
void mark_cueball_pocket(Pool& p, double pocket) {}
void pocket_object_ball(Pool& p, double& x, double& y, double& s, double pocket) {}

}  // namespace qm
