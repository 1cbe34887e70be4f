// A game window started as the program starts it, with headless services.
#pragma once

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {

struct StartedGame {
    explicit StartedGame(Screen screen = Screen{}, std::uint64_t seed = 1) : platform(seed), p(platform, screen) {
        wire_handlers(p);
        startup(p);
    }
    HeadlessPlatform platform;
    Pool p;
};

}  // namespace qm
