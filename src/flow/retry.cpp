// Placeholder: not built yet.
#include "flow/retry.h"

namespace qm {

void take_snapshot(Pool& p) {}
void mulligan_click(Pool& p) {}

}  // namespace qm
