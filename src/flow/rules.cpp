// Placeholder: not built yet.
#include "flow/rules.h"

namespace qm {

void end_of_shot(Pool& p) {}
void erase_scores_balls(Pool& p) {}

}  // namespace qm
