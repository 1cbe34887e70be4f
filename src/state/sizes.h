// The window's sizes in twips: the screen it was made for, and the sizes the
// layout and the ball size derive from it for painting.
#pragma once

#include "state/int16.h"
#include "state/platform.h"

namespace qm {

struct Sizes {
    Screen screen;             // as the window was made for it
    double screen_width = 0;   // twips
    double screen_height = 0;  // twips
    float scx = 0;             // screen width, twips, single precision
    Int16 scy;                 // screen height, twips
    double ballskin = 0;       // painted ball radius, whole twips
    double highlight = 0;      // offset of a ball's highlight up and left, whole twips
};

}  // namespace qm
