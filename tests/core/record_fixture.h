// Real game records for the tests: self-play games recorded as the simulator
// records them, on a screen and with the sizes asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/selfplay_run.h"

namespace qm {

// The records of the first `games` self-play games of `seed`.
inline std::vector<std::string> self_play_records(std::uint64_t seed, Screen screen = Screen{}, int games = 1,
                                                  std::optional<Prefs> prefs = std::nullopt) {
    SelfPlayRun run(screen, seed, prefs);
    run.p.log.self_play = true;
    run.platform.keeps_records = true;
    run.play(static_cast<std::uint64_t>(games), [](const GameResult&) {});
    std::vector<std::string> out;
    for (const auto& [game, text] : run.platform.records) out.push_back(text);
    return out;
}

}  // namespace qm
