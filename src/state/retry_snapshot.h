// What SHOOT keeps for " RETRY Last Shot": the controls, the balls, the score
// and which pocket markers showed, as they stood before the shot.
#pragma once

#include "state/int16.h"

namespace qm {

struct RetrySnapshot {
    double mqline = 0, mstrength = 0;  // the sliders' values
    double mbluedotx = 0;              // the english dot's Left
    double mbluedoty = 0;              // the english dot's Top
    double mb1x = 0, mb1y = 0, mb2x = 0, mb2y = 0, mb3x = 0, mb3y = 0, mb4x = 0, mb4y = 0;
    double mshots = 0, mpenalties = 0;
    double mball1 = 0, mball2 = 0, mball3 = 0;
    Int16 mball4;
    // 1 where a red marker showed: the first spots of pockets 1 to 6, then their second spots.
    double mrb1 = 0, mrb2 = 0, mrb3 = 0, mrb4 = 0, mrb5 = 0, mrb6 = 0;
    double mrb11 = 0, mrb21 = 0, mrb31 = 0, mrb41 = 0, mrb51 = 0;
    Int16 mrb61;
};

}  // namespace qm
