// Whole self-play games as `quillmere-sim selfplay` plays them: start-up, then
// rack, aim, shoot and judge until the games have ended, timers stepped by
// hand. The figure to watch is games per second (target: 200 on one core).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "sim/selfplay_run.h"

namespace qm {
namespace {

// A batch of games from one seed, as one selfplay run plays them; the window
// starts afresh for each batch, as the command does.
void BM_SelfPlayGames(benchmark::State& state) {
    const auto games = static_cast<std::uint64_t>(state.range(0));
    std::uint64_t seed = 1, played = 0, shots = 0;
    for (auto _ : state) {
        SelfPlayRun run(Screen{}, seed++, std::nullopt);
        run.play(games, [&](const GameResult& r) {
            ++played;
            shots += static_cast<std::uint64_t>(r.shots);
        });
        benchmark::DoNotOptimize(run.p.score.shots);
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["shots/game"] = played ? static_cast<double>(shots) / static_cast<double>(played) : 0;
}
BENCHMARK(BM_SelfPlayGames)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
