// The player's preferences as the game holds them: trails on or off, smooth
// motion on or off, the sound, and the sizes as restored from the store at start-up.
#pragma once

#include "state/int16.h"
#include "state/sound.h"

namespace qm {

struct Settings {
    Int16 trails;  // 1 trails on, 0 off
    int smooth = 1;  // 1 the balls glide at the display's rate while they roll, 0 they move a tick at a time
    SoundChoice sound = SoundChoice::beep;
    bool mono = false;  // both ears hear every table sound alike
    int volume = 80;    // of the table sounds, 0 .. 100
    double pocket_cookie = 0, ball_cookie = 0;  // sizes as restored from the store
};

}  // namespace qm
