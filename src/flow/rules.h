// The rules: the end-of-shot judgement, the score messages and the game-over wait.
#pragma once

#include "state/pool.h"

namespace qm {

void end_of_shot(Pool& p);
// The praise for a won game of `shots` shots; none for a single shot.
Label* score_label(Pool& p, double shots);
void erase_scores_balls(Pool& p);

}  // namespace qm
