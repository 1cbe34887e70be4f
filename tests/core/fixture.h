// A game window started as the program starts it, with headless services: on
// a screen, with a seed for the random numbers and what the store holds.
#pragma once

#include <optional>

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {

struct StartedGame {
    explicit StartedGame(Screen screen = Screen{}, std::uint64_t seed = 1, std::optional<Prefs> stored = std::nullopt)
        : platform(seed), p(platform, screen) {
        platform.stored = stored;
        start_game(p);
    }
    HeadlessPlatform platform;
    Pool p;
};

}  // namespace qm
