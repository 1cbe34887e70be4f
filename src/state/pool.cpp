#include "state/pool.h"

namespace qm {
namespace {

// The twips per pixel the window works in. The screen height in twips is kept
// in a 16-bit field; on a screen too tall for it at its own resolution the
// twip is made larger, just enough for the height to fit, and the whole window
// works in that unit: the layout keeps its proportions, the pictures keep
// their pixel sizes and the toolkit converts with the window's own value.
double fitting_twips_per_pixel(const Screen& s) {
    constexpr double kMostTwips = 32767;
    if (s.height_px * s.twips_per_pixel <= kMostTwips) return s.twips_per_pixel;
    return kMostTwips / s.height_px;
}

Sizes sizes_for(const Screen& screen) {
    Sizes s;
    s.screen = screen;
    const double twips = fitting_twips_per_pixel(screen);
    s.screen_width = screen.width_px * twips;
    s.screen_height = screen.height_px * twips;
    return s;
}

}  // namespace

Pool::Pool(Platform& platform, Screen screen)
    : platform(platform),
      sizes(sizes_for(screen)),
      ui(fitting_twips_per_pixel(screen), sizes.screen_width, sizes.screen_height) {}

}  // namespace qm
