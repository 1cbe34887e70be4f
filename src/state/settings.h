// The player's three preferences as the game holds them: trails on or off, and
// the sizes as restored from the store at start-up.
#pragma once

#include "state/int16.h"

namespace qm {

struct Settings {
    Int16 trails;  // 1 trails on, 0 off
    double pocket_cookie = 0, ball_cookie = 0;  // sizes as restored from the store
};

}  // namespace qm
