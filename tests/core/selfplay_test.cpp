// Self-play: the program plays game after game from start-up with nobody at
// the controls, and `quillmere-sim selfplay` reports those games as JSON.
#include <gtest/gtest.h>

#include <chrono>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow_fixture.h"
#include "sim/selfplay_run.h"

namespace qm {
namespace {

// Wraps the timer handler that starts a game, so the test counts racks without changing play.
// Stopping at the eighth rack leaves seven finished games behind it, hence 8 racks and 7 verdicts.
TEST(SelfPlay, PlaysGameAfterGameFromStartUpJudgingEachOne) {
    FlowGame g(42);
    Pool& p = g.p;
    int racks = 0, judged = 0;
    // A copy of the original handler: the wrapper below replaces it and still has to call it.
    auto rack = p.timers.Gamestart.on_tick;
    p.timers.Gamestart.on_tick = [&] {
        // Every game but the first follows a game that ended in a verdict.
        if (racks > 0 && game_over(p.score)) ++judged;
        // The verdict is read before rack() runs, because it belongs to the game just finished and
        // not to the one about to start.
        ++racks;
        rack();
    };
    g.step_until([&] { return racks == 8; }, 10000000);
    EXPECT_EQ(racks, 8);
    EXPECT_EQ(judged, 7);
    // Still self-play after eight racks: neither mode flag was set, and the player is offered play
    // but not shoot.
    EXPECT_EQ(p.mode.wannaplay, 0);
    EXPECT_EQ(p.mode.interactive, 0);
    EXPECT_TRUE(p.ui.play.visible());
    EXPECT_FALSE(p.ui.shoot.visible());
}

// Reduces each game to one string, outcome/shots/ticks, such as won/12/3400, so whole runs compare
// as lists. Each call builds its own run, so nothing carries over between seeds.
TEST(SelfPlay, TheSameSeedPlaysTheSameGamesAndAnotherSeedOthers) {
    auto games = [](std::uint64_t seed) {
        std::vector<std::string> out;
        SelfPlayRun run(Screen{}, seed, std::nullopt);
        run.play(6, [&](const GameResult& r) {
            out.push_back(r.outcome + "/" + std::to_string(r.shots) + "/" + std::to_string(r.ticks));
        });
        return out;
    };
    EXPECT_EQ(games(5), games(5));
    // One differing game among the six is enough to pass.
    EXPECT_NE(games(5), games(6));
}

TEST(SelfPlay, ReportsEveryGameWithItsOutcomeShotsAndTicks) {
    SelfPlayRun run(Screen{}, 3, std::nullopt);
    std::vector<GameResult> results;
    run.play(20, [&](const GameResult& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 20u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const GameResult& r = results[i];
        EXPECT_EQ(r.game, i + 1);
        // "unfinished" is left out on purpose: with this seed all twenty games must reach a
        // verdict.
        EXPECT_TRUE(r.outcome == "won" || r.outcome == "redfirst" || r.outcome == "suddendeath") << r.outcome;
        EXPECT_GE(r.shots, 1);
        // Every game ends with the self-play wait of 51 ticks.
        EXPECT_GT(r.ticks, 51u);
    }
}

TEST(SelfPlay, GivesUpAGameStillGoingAfterAThousandShotsAndRacksTheNext) {
    SelfPlayRun run(Screen{}, 3, std::nullopt);
    std::vector<GameResult> results;
    // Latches after the first push, so exactly one of the three games is driven to the limit.
    bool pushed = false;
    run.play(
        3, [&](const GameResult& r) { results.push_back(r); },
        [&](Pool& p) {
            // The first game that goes on after a shot is pushed past the limit.
            if (!pushed && p.score.done == 0 && p.score.rf == 0 && p.score.sd == 0) {
                p.score.shots = SelfPlayRun::kShotLimit;
                pushed = true;
            }
        });
    // The abandoned game takes up one of the three places, and play goes on to the next.
    ASSERT_EQ(results.size(), 3u);
    int unfinished = 0;
    for (const GameResult& r : results)
        if (r.outcome == "unfinished") {
            ++unfinished;
            // The count is reported exactly as it was set, so no further shot was played after the
            // push.
            EXPECT_EQ(r.shots, SelfPlayRun::kShotLimit);
        }
    EXPECT_EQ(unfinished, 1);
}

// Runs the simulator and collects its standard output and exit status.
struct SimRun {
    // Stays -1 if the command can't be started, which matches neither status the tests expect.
    int status = -1;
    std::vector<std::string> lines;
};

// Runs the command through the shell, which splits args into words. Standard error is discarded,
// so lines holds standard output alone.
SimRun sim(const std::string& args) {
    SimRun r;
    const std::string cmd = std::string(QM_SIM_PATH) + " " + args + " 2>/dev/null";
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return r;
    std::string line;
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == '\n') {
            // A line is stored when its newline arrives, so "a\nb\n" gives two entries and no
            // empty third.
            r.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // Called once the output is read to its end; it waits for the program and yields its wait
    // status.
    const int st = pclose(f);
    // A program killed by a signal has no exit code and also reports -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(SelfPlayCommand, WritesOneLinePerGameThenASummary) {
    const auto started = std::chrono::steady_clock::now();
    const SimRun r = sim("selfplay --games 4 --seed 17");
    const std::chrono::duration<double> around = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 5u);
    int won = 0, other = 0;
    double won_shots = 0;
    for (int i = 0; i < 4; ++i) {
        // ordered_json keeps the keys in the order they were written, so the comparison below
        // checks order as well as names.
        const auto j = nlohmann::ordered_json::parse(r.lines[i]);
        std::vector<std::string> keys;
        for (const auto& [k, v] : j.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"game", "outcome", "shots", "ticks"}));
        EXPECT_EQ(j["game"], i + 1);
        if (j["outcome"] == "won") {
            ++won;
            won_shots += j["shots"].get<double>();
        } else {
            ++other;
        }
    }
    const auto s = nlohmann::ordered_json::parse(r.lines[4]);
    std::vector<std::string> keys;
    for (const auto& [k, v] : s.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"games", "won", "redfirst", "suddendeath", "unfinished",
                                              "mean_shots_won", "seconds"}));
    EXPECT_EQ(s["games"], 4);
    EXPECT_EQ(s["won"], won);
    EXPECT_EQ(s["redfirst"].get<int>() + s["suddendeath"].get<int>() + s["unfinished"].get<int>(), other);
    if (won > 0) {
        // The mean covers won games alone: wins in 10 and 15 shots give 12.5. With no win there is
        // nothing to average and the field is null.
        EXPECT_DOUBLE_EQ(s["mean_shots_won"].get<double>(), won_shots / won);
    } else {
        EXPECT_TRUE(s["mean_shots_won"].is_null());
    }
    // The time the games took: measured inside the program, so no longer than
    // the run as seen from outside it.
    ASSERT_TRUE(s["seconds"].is_number());
    EXPECT_GT(s["seconds"].get<double>(), 0);
    EXPECT_LE(s["seconds"].get<double>(), around.count());
}

TEST(SelfPlayCommand, PlaysTheSameGamesForTheSameSeedAndOptions) {
    const std::string args = "selfplay --games 3 --seed 99 --screen 1280x1024 --ball-size 435 --trails 0";
    const SimRun a = sim(args), b = sim(args);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(a.lines.size(), 4u);
    // The last line is the summary, whose seconds differ from run to run, so only the game lines
    // are compared.
    EXPECT_EQ(std::vector<std::string>(a.lines.begin(), a.lines.end() - 1),
              std::vector<std::string>(b.lines.begin(), b.lines.end() - 1));
}

// name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct BadCase {
    const char* name;
    const char* args;
};

class SelfPlayCommandArguments : public testing::TestWithParam<BadCase> {};

// Status 2 sets a rejected command line apart from a failed launch or a crash, which sim() reports
// as -1.
TEST_P(SelfPlayCommandArguments, AreRejectedWithStatusTwoAndNoOutput) {
    const SimRun r = sim(std::string("selfplay ") + GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.lines.empty());
}

// Apart from the empty one, each case holds a single mistake, so a rejection can be traced to it.
INSTANTIATE_TEST_SUITE_P(
    Bad, SelfPlayCommandArguments,
    testing::Values(BadCase{"nothing", ""}, BadCase{"no_seed", "--games 3"}, BadCase{"no_games", "--seed 3"},
                    BadCase{"zero_games", "--games 0 --seed 1"}, BadCase{"words_for_games", "--games ten --seed 1"},
                    BadCase{"negative_seed", "--games 1 --seed -4"},
                    BadCase{"screen_without_height", "--games 1 --seed 1 --screen 1024"},
                    BadCase{"screen_too_tall", "--games 1 --seed 1 --screen 1024x4000"},
                    BadCase{"ball_size_out_of_range", "--games 1 --seed 1 --ball-size 600"},
                    BadCase{"pocket_size_out_of_range", "--games 1 --seed 1 --pocket-size 100"},
                    BadCase{"trails_two", "--games 1 --seed 1 --trails 2"},
                    BadCase{"unknown_option", "--games 1 --seed 1 --fast"},
                    BadCase{"missing_value", "--games 1 --seed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Kept apart from the cases above because their test puts "selfplay" in front of the arguments.
TEST(SelfPlayCommand, WithoutASubcommandIsRejected) { EXPECT_EQ(sim("").status, 2); }

}  // namespace
}  // namespace qm
