// Placeholder: not built yet.
#include "physics/motion.h"

namespace qm {

void advance_ball(double& x, double& y, double& s, double& d, double dt) {}
void check_cushions(Pool& p, double& x, double& y, double& s, double& d, double& flag, double& t1, double& t2, int& side) {}
void apply_cloth_friction(Pool& p, double& s, double& d, double& spinx, double& spiny, double& spinz) {}
void vector_angle(Pool& p, double dx, double dy, double& angle) {}

}  // namespace qm
