// Figures for the simulation: the physics tick alone with four moving balls,
// with and without contacts, and a whole break shot from the rack to rest;
// beside them the game's rolling tick, which paints the balls too. The window
// model records painted circles, so that one clears the painting as a shot
// set-up would.
#include <benchmark/benchmark.h>

#include <cmath>

#include "flow/ballrolling.h"
#include "flow/startup.h"
#include "physics/tick.h"
#include "state/ball.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {
namespace {

// A game started as the program starts it: 1024 x 768 pixels, default sizes.
struct Game {
    Game() : p(platform, Screen{}) {
        start_game(p);
    }
    HeadlessPlatform platform;
    Pool p;

    void set(int n, double x, double y, double s, double d, double spin = 0) {
        BallRef b = ball(p.table, n);
        b.x = b.xo = x;
        b.y = b.yo = y;
        b.s = s;
        b.d = d;
        b.spinx = spin * std::cos(d);
        b.spiny = spin * std::sin(d);
        b.spinz = 0;
        b.on = 1;
    }

    // Four balls rolling across open cloth, one pass and four frictions a tick.
    void four_rolling() {
        const double L = p.ui.Table.left(), T = p.ui.Table.top();
        set(1, L + 2000, T + 2000, 400, 0.3, 400);
        set(2, L + 6000, T + 2500, 350, 2.2, 350);
        set(3, L + 9000, T + 4000, 300, -1.0, 300);
        set(4, L + 12000, T + 3000, 250, -2.6, 250);
    }

    // The rack, and the break: strength at its maximum less 2, straight at the 8-ball.
    void rack_and_break() {
        const double L = p.ui.Table.left(), T = p.ui.Table.top(), W = p.ui.Table.width(), H = p.ui.Table.height();
        const double D = p.table.balldiameter, mid = T + H / 2, Pi = p.table.Pi;
        const double rx = L + 0.85 * W + std::cos(Pi / 6) * 1.07 * D;
        set(1, L + W / 4, mid, p.ui.strength.max() - 2, 0);
        set(2, rx, mid - 1.07 * D / 2, 0, 0);
        set(3, rx, mid + 1.07 * D / 2, 0, 0);
        set(4, L + 0.85 * W, mid, 0, 0);
        p.score.shots = 0;
    }
};

void BM_TickFourMovingBalls(benchmark::State& state) {
    Game g;
    Pool& p = g.p;
    for (auto _ : state) {
        g.four_rolling();
        benchmark::DoNotOptimize(simulate_tick(p.table));
    }
}
BENCHMARK(BM_TickFourMovingBalls);

void BM_RollingTickWithPainting(benchmark::State& state) {
    Game g;
    Pool& p = g.p;
    for (auto _ : state) {
        g.four_rolling();
        p.ui.window.clear_painting();
        // The same balls through the game's tick: physics, painting, painted places.
        benchmark::DoNotOptimize(roll_balls(p));
    }
}
BENCHMARK(BM_RollingTickWithPainting);

void BM_TickFourMovingBallsWithContacts(benchmark::State& state) {
    Game g;
    Pool& p = g.p;
    const double L = p.ui.Table.left(), T = p.ui.Table.top(), D = p.table.balldiameter;
    for (auto _ : state) {
        // Two head-on pairs meeting inside the tick, and a cushion rebound each.
        g.set(1, L + 3000, T + 3000, 600, 0);
        g.set(2, L + 3000 + 1.05 * D + 400, T + 3000, 600, p.table.Pi);
        g.set(3, L + 8000, T + 500, 500, -1.2);
        g.set(4, L + 10000, T + 3000, 500, 0.7);
        benchmark::DoNotOptimize(simulate_tick(p.table));
    }
}
BENCHMARK(BM_TickFourMovingBallsWithContacts);

void BM_BreakShotToRest(benchmark::State& state) {
    Game g;
    Pool& p = g.p;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        g.rack_and_break();
        do {
            simulate_tick(p.table);
            ++ticks;
        } while (!all_at_rest(p.table));
    }
    state.counters["ticks_per_shot"] = benchmark::Counter(double(ticks) / double(state.iterations()));
}
BENCHMARK(BM_BreakShotToRest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
