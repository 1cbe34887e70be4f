// The rules: the end-of-shot judgement, the score messages and the game-over wait.
#pragma once

#include "state/pool.h"

namespace qm {

void end_of_shot(Pool& p);
void erase_scores_balls(Controls& ui);

}  // namespace qm
