#include "state/pool.h"

namespace qm {

Pool::Pool(Platform& platform, Screen screen)
    : platform(platform),
      window(screen.twips_per_pixel),
      screen_width(screen.width_px * screen.twips_per_pixel),
      screen_height(screen.height_px * screen.twips_per_pixel) {
    init_controls(*this);
}

}  // namespace qm
