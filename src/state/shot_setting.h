// The shot being set beyond the sliders: where the cue will strike the cue
// ball, read from the english dot, how far the dot may stand, and where the
// cue ball was aimed from.
#pragma once

namespace qm {

struct ShotSetting {
    double topspin = 0;   // english dot below the centre, twips
    double sidespin = 0;  // english dot right of the centre, twips
    double engmax = 0;    // farthest the dot may stand from the centre, set by the layout
    // Where the cue ball stood when the aim was last taken: the aiming tick
    // aims again once the ball in hand has moved from there.
    double aimed_x = 0, aimed_y = 0;
};

}  // namespace qm
