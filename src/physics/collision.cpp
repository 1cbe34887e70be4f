// Placeholder: not built yet.
#include "physics/collision.h"

namespace qm {

void check_pair(Pool& p, double& xa, double& ya, double& sa, double& da, double& xb, double& yb, double& sb, double& db, double& flag, double& t1, double& t2) {}
void collide_balls(Pool& p, double& xa, double& ya, double& sa, double& da, double& xb, double& yb, double& sb, double& db) {}
void english_exchange(double& spin1, double& spin2) {}

}  // namespace qm
