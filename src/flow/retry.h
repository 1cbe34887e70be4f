// " RETRY Last Shot": the snapshot taken at SHOOT, and putting it back.
#pragma once

#include "state/pool.h"

namespace qm {

void take_snapshot(Controls& ui, TableState& table, Score& score, RetrySnapshot& retry);
void mulligan_click(Pool& p);

}  // namespace qm
