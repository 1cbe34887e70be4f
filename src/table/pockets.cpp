// Placeholder: not built yet.
#include "table/pockets.h"

namespace qm {

void drawpockets(Pool& p) {}

}  // namespace qm
