// Whole self-play games through the game's own flow, with the timers stepped
// by hand: the window is started as the program starts it and left alone, so
// the program racks, aims, shoots and judges game after game by itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {

struct GameResult {
    std::uint64_t game = 0;  // 1 for the first game
    std::string outcome;     // "won", "redfirst", "suddendeath" or "unfinished"
    double shots = 0;        // the game's score as it ended
    std::uint64_t ticks = 0; // ticks of `ballrolling` in the game, game-over wait included
};

class SelfPlayRun {
public:
    // A game that has not ended once this many shots were counted is given up.
    static constexpr double kShotLimit = 1000;
    // A shot whose balls are still moving after this many ticks is given up with its game.
    static constexpr std::uint64_t kRollingLimit = 1000000;

    SelfPlayRun(Screen screen, std::uint64_t seed, std::optional<Prefs> prefs) : platform(seed), p(platform, screen) {
        platform.stored = prefs;
        wire_handlers(p);
        rack_ = p.Gamestart.on_tick;
        roll_ = p.ballrolling.on_tick;
        p.Gamestart.on_tick = [this] { on_rack(); };
        p.ballrolling.on_tick = [this] { on_roll(); };
        startup(p);
    }
    SelfPlayRun(const SelfPlayRun&) = delete;
    SelfPlayRun& operator=(const SelfPlayRun&) = delete;

    // Plays until `games` games have ended, reporting each as it ends.
    // `on_rest` hears of every moment at which the balls come to rest.
    void play(std::uint64_t games, const std::function<void(const GameResult&)>& on_game,
              const std::function<void(Pool&)>& on_rest = {}) {
        games_ = games;
        on_game_ = on_game;
        on_rest_ = on_rest;
        stop_ = games_ == 0;
        while (!stop_) {
            if (!p.window.step_timers()) give_up();  // nothing left to run: the game is stuck
            if (stop_ || over()) continue;
            // Aiming once more after the limit means the limit's shots were all played and judged.
            if ((p.shots >= kShotLimit && p.aimingque.enabled()) || moving_ticks_ > kRollingLimit) give_up();
        }
    }

    HeadlessPlatform platform;
    Pool p;

private:
    bool over() const { return p.done == 1 || p.rf == 1 || p.sd == 1; }
    bool moving() const { return p.b1s != 0 || p.b2s != 0 || p.b3s != 0 || p.b4s != 0; }

    // Abandons the current game as the game-start buttons do, and racks the next.
    void give_up() {
        unfinished_ = true;
        p.aimingque.stop();
        p.ballrolling.stop();
        p.Gamestart.start();
    }

    void on_rack() {
        if (racked_ > 0) {
            GameResult r;
            r.game = racked_;
            // Sudden death wins over the 8-ball too early: both can hold after a self-play break.
            r.outcome = unfinished_ || !over() ? "unfinished"
                        : p.done == 1          ? "won"
                        : p.sd == 1            ? "suddendeath"
                                               : "redfirst";
            r.shots = p.shots;
            r.ticks = ticks_;
            if (on_game_) on_game_(r);
            if (racked_ >= games_) {
                stop_ = true;
                p.Gamestart.stop();
                p.aimingque.stop();
                p.ballrolling.stop();
                return;
            }
        }
        ++racked_;
        ticks_ = 0;
        moving_ticks_ = 0;
        unfinished_ = false;
        rack_();
    }

    void on_roll() {
        ++ticks_;
        const bool was_moving = moving();
        roll_();
        if (moving()) {
            ++moving_ticks_;
        } else {
            moving_ticks_ = 0;
            if (was_moving && on_rest_) on_rest_(p);
        }
    }

    std::function<void()> rack_, roll_;
    std::function<void(const GameResult&)> on_game_;
    std::function<void(Pool&)> on_rest_;
    std::uint64_t games_ = 0, racked_ = 0, ticks_ = 0, moving_ticks_ = 0;
    bool unfinished_ = false, stop_ = false;
};

}  // namespace qm
