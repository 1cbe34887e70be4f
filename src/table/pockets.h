// The six pockets: their shapes, the fills that shape their mouths, the
// corner lines, and the mouth limits p1 .. p6 the pocket test reads.
#pragma once

#include "state/pool.h"

namespace qm {

void drawpockets(Pool& p);

}  // namespace qm
