// A practice table's position: the four balls and the shot as set when it
// was last shot from (or opened), so that "Again" puts both back exactly.
#pragma once

#include <array>

#include "record/ball_json.h"

namespace qm {

struct PracticePosition {
    bool kept = false;                // a position was taken since practice began
    std::array<BallInput, 4> balls;   // cue ball, red, red, 8-ball; `on` 0 for a ball in a pocket
    int direction = 5000;             // the direction slider
    int strength = 0;                 // the strength slider
    double dot_left = 0, dot_top = 0; // the english dot, twips
};

}  // namespace qm
