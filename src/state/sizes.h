// The window's sizes in twips: the screen, the sizes the layout and the ball
// size derive from it for painting, and the ball and pocket sliders' ranges.
#pragma once

#include "state/int16.h"
#include "state/platform.h"
#include "ui/pictures.h"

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

// A size slider's range, whole twips.
struct SliderRange {
    int min = 0, max = 0;
};

// The ball-size slider runs over the widths of the smallest and largest
// cue-ball pictures on a screen of `twips_per_pixel`; the pocket-size slider
// over three times those. The layout sets the sliders from these and the
// simulator checks its size options against them.
inline SliderRange ball_size_range(double twips_per_pixel) {
    return {static_cast<int>(round_even(picture_pixels(Picture::QBall1).width * twips_per_pixel)),
            static_cast<int>(round_even(picture_pixels(Picture::QBall5).width * twips_per_pixel))};
}
inline SliderRange pocket_size_range(double twips_per_pixel) {
    return {static_cast<int>(round_even(3 * (picture_pixels(Picture::QBall1).width * twips_per_pixel))),
            static_cast<int>(round_even(3 * (picture_pixels(Picture::QBall5).width * twips_per_pixel)))};
}

}  // namespace qm
