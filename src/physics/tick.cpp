// Placeholder: not built yet.
#include "physics/tick.h"

namespace qm {

void ballrolling_tick(Pool& p) {}

}  // namespace qm
