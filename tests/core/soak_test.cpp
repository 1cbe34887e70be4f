// The checked soak: self-play games over screens, ball sizes and pocket sizes
// with every tick checked for non-finite ball values and endless event
// loops; the pass watch on the tick, and the checks themselves catching
// faults, writing replays and ending `selfplay --check` with a failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/ballrolling.h"
#include "physics/tick.h"
#include "sim/selfplay_run.h"
#include "sim/sim_input.h"
#include "hand_window.h"
#include "sim/table_check.h"
#include "table_fixture.h"

namespace qm {
namespace {

// ---- The pass watch -------------------------------------------------------

TEST(PassWatch, CountsOnePassForATickWithoutEventsAndOneMorePerEvent) {
    HandTable t;
    t.put(1, 3000, 3000, 100, 0);
    PassWatch w;
    simulate_tick(t.p, &w);
    EXPECT_EQ(w.passes, 1u);
    EXPECT_FALSE(w.cut);

    // Head on into a resting ball 500 twips away: one contact, then the rest of the tick.
    HandTable u;
    u.put(1, 5000, 4000, 600, 0);
    u.put(2, 5500, 4000);
    simulate_tick(u.p, &w);
    EXPECT_EQ(w.passes, 2u);
    EXPECT_FALSE(w.cut);
}

TEST(PassWatch, AtItsLimitLeavesTheLoopAndTheTickStillEnds) {
    HandWindow t;
    t.put(1, 5000, 4000, 600, 0);
    t.put(2, 5500, 4000);
    PassWatch w;
    w.limit = 1;
    roll_balls(t.p, &w);
    EXPECT_TRUE(w.cut);
    EXPECT_EQ(w.passes, 1u);
    // The one pass moved the balls up to the contact, which was never resolved.
    EXPECT_NEAR(t.p.table.b2x - t.p.table.b1x, 1.05 * 390, 1e-5);  // at the contact distance
    EXPECT_EQ(t.p.table.xo1, t.p.table.b1x);  // drawing, friction and the painted places still followed
}

TEST(PassWatch, WithoutALimitChangesNothing) {
    auto run = [](PassWatch* w) {
        HandWindow t;
        t.put(1, 3000, 4000, 1800, 0.05);
        t.put(2, 9000, 4300);
        t.put(3, 9400, 4100);
        t.put(4, 12000, 4000);
        std::vector<double> out;
        for (int k = 0; k < 200; ++k) {
            roll_balls(t.p, w);
            for (int n = 1; n <= 4; ++n) {
                const BallRef b = ball(t.p.table, n);
                out.insert(out.end(), {b.x, b.y, b.s, b.d, b.spinx, b.spiny, b.spinz});
            }
        }
        return out;
    };
    PassWatch w;
    EXPECT_EQ(run(nullptr), run(&w));
}

// ---- The short soak ---------------------------------------------------------

struct Combination {
    double w, h;
    int ball, pocket;
};

// Three screens, the five ball sizes as the slider values that give them,
// and the smallest, default and largest pockets.
std::vector<Combination> combinations() {
    std::vector<Combination> out;
    for (const auto& [w, h] : {std::pair{640.0, 480.0}, {1024.0, 768.0}, {1920.0, 1080.0}})
        for (int ball : {300, 349, 398, 447, 495})
            for (int pocket : {900, 1192, 1485}) out.push_back({w, h, ball, pocket});
    return out;
}

TEST(Soak, GamesOverEveryScreenBallAndPocketSizePassEveryCheckAndEnd) {
    const auto all = combinations();
    std::uint64_t games = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Combination& c = all[i];
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " ball " + std::to_string(c.ball) +
                     " pocket " + std::to_string(c.pocket));
        SelfPlayRun run(Screen{c.w, c.h, 15}, 1000 + i, Prefs{c.pocket, c.ball, static_cast<int>(i % 2)});
        ASSERT_EQ(run.p.ui.ball_maker.value(), c.ball);
        ASSERT_EQ(run.p.ui.pocket_maker.value(), c.pocket);
        std::vector<std::string> failures;
        run.check([&](const CheckFailure& f) { failures.push_back(f.timer + ": " + f.problem); });
        run.play(12, [&](const GameResult& r) {
            ++games;
            EXPECT_NE(r.outcome, "unfinished") << "game " << r.game;
        });
        EXPECT_EQ(failures, std::vector<std::string>{});
        EXPECT_EQ(run.failures(), 0u);
        EXPECT_GT(run.most_passes(), 1u);  // the checks did watch the loops
    }
    EXPECT_EQ(games, 12 * all.size());
}

// ---- The checks catch faults ------------------------------------------------

TEST(SoakChecks, ATickOverThePassLimitIsReportedWithAReplayThatNeedsAsManyPasses) {
    SelfPlayRun run(Screen{}, 3, std::nullopt);
    std::vector<CheckFailure> failures;
    // Any tick with two contacts in it goes over a limit of 2.
    run.check([&](const CheckFailure& f) { failures.push_back(f); }, 2);
    std::vector<GameResult> results;
    run.play(6, [&](const GameResult& r) { results.push_back(r); });
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(run.failures(), failures.size());
    for (const CheckFailure& f : failures) {
        SCOPED_TRACE(f.replay);
        EXPECT_EQ(f.timer, "ballrolling");
        EXPECT_GE(f.tick, 1u);
        EXPECT_NE(f.problem.find("more than 2 passes"), std::string::npos) << f.problem;
        // The game is given up and the run goes on to the next.
        ASSERT_GE(results.size(), f.game);
        EXPECT_EQ(results[f.game - 1].outcome, "unfinished");
        // The replay is the tick's starting state: on the same table it needs more than 2 passes too.
        const auto t = make_shot_table(read_input(f.replay));
        PassWatch w;
        roll_balls(t->p, &w);
        EXPECT_GT(w.passes, 2u);
    }
    EXPECT_EQ(results.size(), 6u);
}

TEST(SoakChecks, ReplayTextGivesBackEveryNumberBitForBit) {
    HandWindow t;
    BallRef a = t.put(1, 4147.1999999999998, 0.1 + 0.2, 1522.523365020752, -0.0);
    a.spinx = 1.0 / 3;
    a.spiny = -1e-300;
    a.spinz = std::nextafter(100.0, 200.0);
    t.put(2, 12987.312400999239, 3938.5499999999997);
    const SimInput before = shot_input_of(t.p);
    const SimInput after = read_input(shot_input_json(before));
    EXPECT_EQ(after.screen_width, before.screen_width);
    EXPECT_EQ(after.screen_height, before.screen_height);
    EXPECT_EQ(after.ball_size, before.ball_size);
    EXPECT_EQ(after.pocket_size, before.pocket_size);
    for (int i = 0; i < 4; ++i) {
        const auto& x = before.balls[i];
        const auto& y = after.balls[i];
        for (auto [u, v] : {std::pair{x.x, y.x}, {x.y, y.y}, {x.s, y.s}, {x.d, y.d}, {x.spinx, y.spinx},
                            {x.spiny, y.spiny}, {x.spinz, y.spinz}, {x.on, y.on}}) {
            EXPECT_EQ(u, v) << "ball " << i + 1;
            EXPECT_EQ(std::signbit(u), std::signbit(v)) << "ball " << i + 1;
        }
    }
}

struct Spoil {
    const char* name;
    void (*apply)(Pool& p);
    const char* problem;
};

class SoakSpoiled : public testing::TestWithParam<Spoil> {};

TEST_P(SoakSpoiled, IsReportedAndItsGameGivenUp) {
    const Spoil s = GetParam();
    SelfPlayRun run(Screen{}, 11, std::nullopt);
    std::vector<CheckFailure> failures;
    run.check([&](const CheckFailure& f) { failures.push_back(f); });
    std::vector<GameResult> results;
    bool spoiled = false;
    run.play(
        3, [&](const GameResult& r) { results.push_back(r); },
        [&](Pool& p) {
            // Once, as the first shot of the first game comes to rest.
            if (spoiled) return;
            spoiled = true;
            s.apply(p);
        });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].game, 1u);
    EXPECT_EQ(failures[0].problem, s.problem);
    EXPECT_EQ(failures[0].timer, "ballrolling");
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].outcome, "unfinished");
    EXPECT_NE(results[1].outcome, "unfinished");  // the next game is racked afresh
    EXPECT_EQ(run.failures(), 1u);
}

// The places below are on the 1024 x 768 table: balls 390 twips across, the
// contact distance 409.5, the bottom cushion line at y = 7465.
INSTANTIATE_TEST_SUITE_P(
    Fields, SoakSpoiled,
    testing::Values(
        Spoil{"b3spinz", [](Pool& p) { p.table.b3spinz = std::numeric_limits<double>::quiet_NaN(); }, "b3spinz is NaN"},
        Spoil{"b2x", [](Pool& p) { p.table.b2x = std::numeric_limits<double>::infinity(); }, "b2x is infinite"},
        Spoil{"yo4", [](Pool& p) { p.table.yo4 = -std::numeric_limits<double>::infinity(); }, "yo4 is infinite"},
        Spoil{"RedCloserToTheEightThanTheContactDistance",
              [](Pool& p) {
                  p.table.ball2 = p.table.ball4 = 1;
                  p.table.b2x = 6000, p.table.b2y = 4000, p.table.b4x = 6409, p.table.b4y = 4000;
              },
              "balls 2 and 4 lie 409 twips apart, closer than the contact distance 409.5"},
        Spoil{"EightMoreThan20TwipsBeyondTheBottomLine",
              [](Pool& p) {
                  p.table.ball4 = 1;
                  p.table.b4x = 12000, p.table.b4y = 7465 + 20.5;
              },
              "ball 4 lies 20.5 twips beyond the bottom cushion line"}),
    [](const testing::TestParamInfo<Spoil>& i) { return std::string(i.param.name); });

// Where the balls may stand, as the checks read it: up to the contact
// distance less its rounding, and up to 20 twips beyond a cushion line.
struct Place {
    const char* name;
    double x2, y2, x3, y3;  // ball 2 and ball 3 on the 1024 x 768 table; 0 for off the table
    const char* problem;    // empty when nothing is wrong
};

class BallPlaces : public testing::TestWithParam<Place> {};

TEST_P(BallPlaces, AreMisplacedOnlyWhenTooCloseOrFarPastACushionLine) {
    const Place& c = GetParam();
    HandTable t;
    if (c.x2 != 0) t.put(2, c.x2, c.y2);
    if (c.x3 != 0) t.put(3, c.x3, c.y3);
    EXPECT_EQ(misplaced_balls(t.p), c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BallPlaces,
    testing::Values(
        Place{"TouchingBalls", 6000, 4000, 6000 + 1.05 * 390, 4000, ""},
        Place{"WithinTheContactRounding", 6000, 4000, 6000 + 1.05 * 390 * (1 - 5e-7), 4000, ""},
        Place{"OverlappingBalls", 6000, 4000, 6000, 4000 + 400, "balls 2 and 3 lie 400 twips apart, closer than the contact distance 409.5"},
        Place{"OneOnTheTableOneSunk", 6000, 4000, 0, 0, ""},
        Place{"TwentyPastTheLeftLine", HandTable::L + 195 + 20 - 20, 4000, 0, 0, ""},
        Place{"MoreThanTwentyPastTheLeftLine", HandTable::L + 195 + 20 - 21, 4000, 0, 0,
              "ball 2 lies 21 twips beyond the left cushion line"},
        Place{"MoreThanTwentyPastTheTopLine", 6000, HandTable::T + 195 + 20 - 30, 0, 0,
              "ball 2 lies 30 twips beyond the top cushion line"},
        Place{"MoreThanTwentyPastTheRightLine", HandTable::L + HandTable::W - 20 - 195 + 25, 4000, 0, 0,
              "ball 2 lies 25 twips beyond the right cushion line"}),
    [](const testing::TestParamInfo<Place>& i) { return std::string(i.param.name); });

// ---- The command --------------------------------------------------------------

struct Command {
    int status = -1;
    std::string out, err;
};

Command run_sim(const std::string& args, const std::filesystem::path& dir) {
    const std::filesystem::path err = dir / "stderr";
    const std::string cmd = std::string(QM_SIM_PATH) + " " + args + " 2>" + err.string();
    Command c;
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return c;
    for (int ch; (ch = std::fgetc(f)) != EOF;) c.out += static_cast<char>(ch);
    const int st = pclose(f);
    c.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    c.err = ss.str();
    return c;
}

struct TempDir {
    TempDir() {
        char name[] = "/tmp/quillmere-soak-test.XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

std::string last_line(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(SelfPlayCheckCommand, PassingRunEndsWithStatus0AndCountsNoFailures) {
    TempDir dir;
    const Command c = run_sim("selfplay --games 20 --seed 4 --screen 640x480 --ball-size 495 --check", dir.path);
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(c.err, "");
    const auto summary = nlohmann::json::parse(last_line(c.out));
    EXPECT_EQ(summary["games"], 20);
    EXPECT_EQ(summary["failures"], 0);
    EXPECT_GE(summary["most_passes"].get<int>(), 2);
}

TEST(SelfPlayCheckCommand, FailedCheckWritesTheReplayNamesItAndEndsWithStatus1) {
    TempDir dir;
    const std::filesystem::path replays = dir.path / "replays";
    const Command c =
        run_sim("selfplay --games 5 --seed 3 --check --pass-limit 2 --replay-dir " + replays.string(), dir.path);
    EXPECT_EQ(c.status, 1);
    const auto summary = nlohmann::json::parse(last_line(c.out));
    EXPECT_GE(summary["failures"].get<int>(), 1);
    EXPECT_NE(c.err.find("check failed in game "), std::string::npos) << c.err;
    EXPECT_NE(c.err.find("more than 2 passes"), std::string::npos) << c.err;
    // Every replay named on standard error exists and is `shot` input that the simulator accepts.
    const std::string mark = "replay written to ";
    int named = 0;
    for (auto at = c.err.find(mark); at != std::string::npos; at = c.err.find(mark, at + 1)) {
        const std::string path = c.err.substr(at + mark.size(), c.err.find('\n', at) - at - mark.size());
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(std::filesystem::path(path).parent_path(), replays);
        const Command shot = run_sim("shot < " + path, dir.path);
        EXPECT_EQ(shot.status, 0) << shot.err;
        EXPECT_NE(shot.out.find("\"tick\":1,"), std::string::npos);
        ++named;
    }
    EXPECT_EQ(named, summary["failures"].get<int>());
}

TEST(SelfPlayCheckCommand, ReplayOptionsWithoutCheckAreRefused) {
    TempDir dir;
    for (const char* args : {"--pass-limit 5", "--replay-dir /tmp", "--check --pass-limit 0", "--check --pass-limit x"}) {
        const Command c = run_sim(std::string("selfplay --games 1 --seed 1 ") + args, dir.path);
        EXPECT_EQ(c.status, 2) << args;
        EXPECT_EQ(c.out, "") << args;
    }
}

}  // namespace
}  // namespace qm
