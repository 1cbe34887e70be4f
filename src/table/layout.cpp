// Placeholder: not built yet.
#include "table/layout.h"

namespace qm {

void drawtable(Pool& p) {}

}  // namespace qm
