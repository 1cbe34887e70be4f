// Whole self-play games through the game's own flow, with the timers stepped
// by hand: the window is started as the program starts it and left alone, so
// the program racks, aims, shoots and judges game after game by itself.
// With checks on, every tick is watched for non-finite ball values, for
// an event loop that does not end, and for balls left closer than the contact
// distance or far beyond a cushion line.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "flow/ballrolling.h"
#include "flow/startup.h"
#include "sim/sim_input.h"
#include "sim/table_check.h"
#include "state/ball.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {

struct GameResult {
    std::uint64_t game = 0;  // 1 for the first game
    std::string outcome;     // "won", "redfirst", "suddendeath" or "unfinished"
    double shots = 0;        // the game's score as it ended
    std::uint64_t ticks = 0; // ticks of `ballrolling` in the game, game-over wait included
};

// A tick that failed a check. The game it happened in is given up.
struct CheckFailure {
    std::uint64_t game = 0;  // 1 for the first game
    std::string timer;       // the timer whose tick failed
    std::uint64_t tick = 0;  // for `ballrolling`, its tick number within the game
    std::string problem;     // what was wrong, in words
    // For a `ballrolling` tick, its starting state as `quillmere-sim shot`
    // input; empty for the other timers, whose ticks a shot cannot replay.
    std::string replay;
};

class SelfPlayRun {
public:
    // A game that has not ended once this many shots were counted is given up.
    static constexpr double kShotLimit = 1000;
    // A shot whose balls are still moving after this many ticks is given up with its game.
    static constexpr std::uint64_t kRollingLimit = 1000000;
    // Passes of one tick's event loop beyond which the checks call it a hang.
    static constexpr std::uint64_t kPassLimit = 100000;

    SelfPlayRun(Screen screen, std::uint64_t seed, std::optional<Prefs> prefs) : platform(seed), p(platform, screen) {
        platform.stored = prefs;
        p.ui.window.set_keep_painting(false);  // nobody looks at this window
        // Start-up only starts the rack's timer; the handlers are wrapped before it ticks.
        start_game(p);
        rack_ = p.timers.Gamestart.on_tick;
        aim_ = p.timers.aimingque.on_tick;
        roll_ = p.timers.ballrolling.on_tick;
        p.timers.Gamestart.on_tick = [this] {
            last_ = &p.timers.Gamestart;
            on_rack();
        };
        p.timers.aimingque.on_tick = [this] {
            last_ = &p.timers.aimingque;
            aim_();
        };
        p.timers.ballrolling.on_tick = [this] {
            last_ = &p.timers.ballrolling;
            on_roll();
        };
    }
    SelfPlayRun(const SelfPlayRun&) = delete;
    SelfPlayRun& operator=(const SelfPlayRun&) = delete;

    // Turns the checks on: after every tick of any timer no ball field may be
    // NaN or infinite, no two balls on the table may lie closer than the
    // contact distance, no centre more than 20 twips beyond a cushion line
    // (whatever the tick started from, and wherever a shot's set-up put the
    // cue ball), and no tick's event loop may need more than `pass_limit`
    // passes (it is left there). A failed check is reported with
    // the tick's starting state and gives up its game; the run goes on.
    void check(std::function<void(const CheckFailure&)> on_failure, std::uint64_t pass_limit = kPassLimit) {
        checking_ = true;
        on_failure_ = std::move(on_failure);
        watch_.limit = pass_limit;
    }
    std::uint64_t failures() const { return failures_; }
    // The most passes any checked tick took so far.
    std::uint64_t most_passes() const { return most_passes_; }

    // Plays until `games` games have ended, reporting each as it ends.
    // `on_rest` hears of every moment at which the balls come to rest.
    void play(std::uint64_t games, const std::function<void(const GameResult&)>& on_game,
              const std::function<void(Pool&)>& on_rest = {}) {
        games_ = games;
        on_game_ = on_game;
        on_rest_ = on_rest;
        stop_ = games_ == 0;
        while (!stop_) {
            last_ = nullptr;
            if (!p.ui.window.step_timers()) give_up();  // nothing left to run: the game is stuck
            if (checking_ && last_) check_tick();
            if (stop_ || over()) continue;
            // Aiming once more after the limit means the limit's shots were all played and judged.
            if ((p.score.shots >= kShotLimit && p.timers.aimingque.enabled()) || moving_ticks_ > kRollingLimit) give_up();
        }
    }

    HeadlessPlatform platform;
    Pool p;

private:
    bool over() const { return game_over(p.score); }
    bool moving() const { return !all_at_rest(p.table); }

    // Abandons the current game as the game-start buttons do, and racks the next.
    void give_up() {
        unfinished_ = true;
        p.timers.aimingque.stop();
        p.timers.ballrolling.stop();
        p.timers.Gamestart.start();
    }

    void on_rack() {
        if (racked_ > 0) {
            GameResult r;
            r.game = racked_;
            r.outcome = unfinished_ ? "unfinished" : outcome(p.score);
            r.shots = p.score.shots;
            r.ticks = ticks_;
            if (on_game_) on_game_(r);
            if (racked_ >= games_) {
                stop_ = true;
                p.timers.Gamestart.stop();
                p.timers.aimingque.stop();
                p.timers.ballrolling.stop();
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
        if (checking_) {
            // The timer's own handler, with a watch on its loop.
            start_ = shot_input_of(p);
            ballrolling_tick(p, &watch_);
            if (watch_.passes > most_passes_) most_passes_ = watch_.passes;
        } else {
            roll_();
        }
        if (moving()) {
            ++moving_ticks_;
        } else {
            moving_ticks_ = 0;
            if (was_moving && on_rest_) on_rest_(p);
        }
    }

    // The first ball field that is NaN or infinite; no name when all are finite.
    struct BadField {
        const char* name = nullptr;
        double value = 0;
    };
    BadField non_finite_field() {
        static const char* const names[4][9] = {
            {"b1x", "b1y", "b1s", "b1d", "b1spinx", "b1spiny", "b1spinz", "xo1", "yo1"},
            {"b2x", "b2y", "b2s", "b2d", "b2spinx", "b2spiny", "b2spinz", "xo2", "yo2"},
            {"b3x", "b3y", "b3s", "b3d", "b3spinx", "b3spiny", "b3spinz", "xo3", "yo3"},
            {"b4x", "b4y", "b4s", "b4d", "b4spinx", "b4spiny", "b4spinz", "xo4", "yo4"}};
        for (int n = 1; n <= 4; ++n) {
            const BallRef b = ball(p.table, n);
            const double v[9] = {b.x, b.y, b.s, b.d, b.spinx, b.spiny, b.spinz, b.xo, b.yo};
            for (int i = 0; i < 9; ++i)
                if (!std::isfinite(v[i])) return {names[n - 1][i], v[i]};
        }
        return {};
    }

    // After a tick of `last_`: one failure per game at most, as the game is given up.
    void check_tick() {
        if (failed_game_ == racked_) return;
        const bool rolling = last_ == &p.timers.ballrolling;
        std::string problem;
        if (rolling && watch_.cut) {
            problem = "hang: the tick's event loop needed more than " + std::to_string(watch_.limit) + " passes";
        } else if (const BadField bad = non_finite_field(); bad.name) {
            problem = std::string(bad.name) + " is " + (std::isnan(bad.value) ? "NaN" : "infinite");
        } else if (std::string misplaced = misplaced_balls(p.table); !misplaced.empty()) {
            // A rolling tick that ends with aiming started has set up the next shot.
            problem = rolling && p.timers.aimingque.enabled() ? "after the shot set-up, " + misplaced : misplaced;
        } else {
            return;
        }
        CheckFailure f;
        f.game = racked_;
        f.timer = last_->name();
        f.tick = rolling ? ticks_ : 0;
        f.problem = problem;
        if (rolling) f.replay = shot_input_json(start_);
        ++failures_;
        failed_game_ = racked_;
        if (on_failure_) on_failure_(f);
        if (!stop_) give_up();
    }

    std::function<void()> rack_, aim_, roll_;
    std::function<void(const GameResult&)> on_game_;
    std::function<void(Pool&)> on_rest_;
    std::function<void(const CheckFailure&)> on_failure_;
    std::uint64_t games_ = 0, racked_ = 0, ticks_ = 0, moving_ticks_ = 0;
    bool unfinished_ = false, stop_ = false;
    // Checks.
    bool checking_ = false;
    Timer* last_ = nullptr;  // the timer whose tick just ran
    PassWatch watch_;
    SimInput start_;         // the state the last `ballrolling` tick started from
    std::uint64_t failures_ = 0, failed_game_ = 0, most_passes_ = 0;
};

}  // namespace qm
