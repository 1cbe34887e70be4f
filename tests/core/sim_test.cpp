/*
 * Runs quillmere-sim as a child process and compares its exit status, standard output and standard
 * error with fixed values or with the game's own code linked into the test. A case builds JSON
 * input, passes it through sim(), and reads back a SimRun whose output holds one JSON object per
 * line. For the layout and break cases, a Started game built from the same sizes supplies the
 * expected numbers, so both sides must be given equal sizes. Rejected input is expected to give
 * status 2, nothing on standard output and a message on standard error. The JsonNumber case calls
 * json_number directly, without a child process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fixture.h"
#include "flow/ballrolling.h"
#include "flow/startup.h"
#include "sim/sim_input.h"
#include "state/ball.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "version.h"

namespace qm {
namespace {

using nlohmann::json;

// What one run left behind. The status stays -1, which is no real exit status, unless the command
// exited normally.
struct SimRun {
    int status = -1;
    std::string out, err;
    // Parses the output afresh on each call, so callers keep the result. Empty output gives an
    // empty vector; a line that isn't JSON, a blank one included, makes json::parse throw, which
    // fails the test.
    std::vector<json> lines() const {
        std::vector<json> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) v.push_back(json::parse(l));
        return v;
    }
};

// A file that can't be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs `quillmere-sim <command>` with `input` on standard input.
SimRun sim(const std::string& command, const std::string& input) {
    // ctest runs the cases in parallel processes: each run gets files of its own.
    static int runs = 0;
    // A prefix for file names, not a directory to create. The process id separates parallel test
    // processes and the counter separates runs within one process, as in sim-812-1-in.json and
    // sim-812-2-in.json.
    const std::string dir = testing::TempDir() + "/sim-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
    const std::string in = dir + "-in.json", out = dir + "-out.txt", err = dir + "-err.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it.
    std::ofstream(in) << input;
    // The paths are quoted to survive spaces, but the command is not, so the shell splits
    // "--version extra" into two arguments.
    const std::string cmd =
        std::string("'") + QM_SIM_PATH + "' " + command + " < '" + in + "' > '" + out + "' 2> '" + err + "'";
    // Waits for the command to end, so both output files are complete when they are read below.
    const int raw = std::system(cmd.c_str());
    SimRun r;
    // system() returns a wait status, not the exit status: on Linux an exit with 2 arrives as 512
    // and must be unpacked.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

// A window started as the program starts it, with the sizes in the store.
struct Started : StartedGame {
    // Takes twips, as the simulator's input does, and divides by 15 twips per pixel: 15360 x 11520
    // becomes 1024 x 768. Mind the order: ball comes before pocket here, but Prefs takes the
    // pocket first.
    Started(double w, double h, int ball, int pocket)
        : StartedGame(Screen{w / 15, h / 15, 15}, 1, Prefs{pocket, ball, 1}) {}
};

// The defaults describe a ball at rest without spin and on the table, so a resting ball needs just
// its place.
json ball_json(double x, double y, double s = 0, double d = 0, double spinx = 0, double spiny = 0,
               double spinz = 0, int on = 1) {
    return {{"x", x}, {"y", y}, {"s", s}, {"d", d}, {"spinx", spinx}, {"spiny", spiny}, {"spinz", spinz}, {"on", on}};
}

// The precision doesn't affect the comparison with the game: this value goes into start places
// that both sides take from the same JSON.
constexpr double Pi = 3.14159265359;

// The break: balls on their rack spots, the strength at its maximum less 2, straight at the 8-ball.
json break_shot(const Pool& p) {
    // The pool must come from a 15360 x 11520 screen with sizes 397 and 1192, the values written
    // below; on another table these places would not be the rack spots.
    const double L = p.ui.Table.left(), T = p.ui.Table.top(), W = p.ui.Table.width(), H = p.ui.Table.height();
    const double D = p.table.balldiameter, mid = T + H / 2;
    // The three object balls form an equilateral triangle with sides of 1.07 diameters, the 8-ball
    // at the corner facing the cue ball. With a diameter of 390 the side is 417.3: the reds stand
    // about 361.4 behind the 8-ball and 208.65 to either side of the middle line.
    const double rx = L + 0.85 * W + std::cos(Pi / 6) * 1.07 * D;
    return {{"screen", {15360, 11520}},
            {"ball_size", 397},
            {"pocket_size", 1192},
            {"balls",
             {ball_json(L + W / 4, mid, p.ui.strength.max() - 2, 0), ball_json(rx, mid - 1.07 * D / 2),
              ball_json(rx, mid + 1.07 * D / 2), ball_json(L + 0.85 * W, mid)}}};
}

TEST(SimLayout, GivesTheTableTheGameDerivesAtStartUp) {
    struct Case {
        double w, h;
        int ball, pocket;
    };
    // The last case uses 495 and 1485, the largest sizes accepted; SimRejects checks that 496 and
    // 1486 are refused.
    for (const Case c : {Case{15360, 11520, 397, 1192}, Case{19200, 12000, 344, 1000}, Case{9600, 7200, 495, 1485}}) {
        const SimRun r = sim("layout", json{{"screen", {c.w, c.h}}, {"ball_size", c.ball}, {"pocket_size", c.pocket}}.dump());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto lines = r.lines();
        ASSERT_EQ(lines.size(), 1u);
        const json& j = lines[0];
        Started g(c.w, c.h, c.ball, c.pocket);
        const Pool& p = g.p;
        // Compared exactly, without a tolerance: the printed numbers must read back as the very
        // doubles the game computed.
        EXPECT_EQ(j["table"], json({p.ui.Table.left(), p.ui.Table.top(), p.ui.Table.width(), p.ui.Table.height()}));
        EXPECT_EQ(j["p"], json({p.table.p1, p.table.p2, p.table.p3, p.table.p4, p.table.p5, p.table.p6}));
        EXPECT_EQ(j["balldiameter"].get<double>(), p.table.balldiameter);
        EXPECT_EQ(j["ballradius"].get<double>(), p.table.ballradius);
        EXPECT_EQ(j["cornerpocketdiameter"].get<int>(), int(p.table.cornerpocketdiameter));
        EXPECT_EQ(j["sidepocketdiameter"].get<int>(), int(p.table.sidepocketdiameter));
    }
}

TEST(SimLayout, DefaultScreenAndSizes) {
    const SimRun r = sim("layout", R"({"screen": [15360, 11520], "ball_size": 344, "pocket_size": 1192})");
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = r.lines().at(0);
    // Fixed numbers catch a change that shifts the game and the simulator together, which the
    // comparison above would let through. The width is 0.92 of the screen, 0.92 * 15360 = 14131.2,
    // and the side pocket below is three quarters of the corner pocket, 0.75 * 1192 = 894.
    EXPECT_DOUBLE_EQ(j["table"][2].get<double>(), 14131.2);
    EXPECT_EQ(j["balldiameter"].get<double>(), 345);
    EXPECT_EQ(j["ballradius"].get<double>(), 172.5);
    EXPECT_EQ(j["cornerpocketdiameter"].get<int>(), 1192);
    EXPECT_EQ(j["sidepocketdiameter"].get<int>(), 894);
    // A tolerance is needed here because subtracting two rounded coordinates can leave an error in
    // the last digits.
    EXPECT_NEAR(j["p"][0].get<double>() - j["table"][0].get<double>(), 552.875, 1e-9);
}

TEST(SimShot, BreakShotMatchesTheGamesTickBitForBitUntilRest) {
    Started g(15360, 11520, 397, 1192);
    Pool& p = g.p;
    const json input = break_shot(p);
    const SimRun r = sim("shot", input.dump());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = r.lines();
    // Guards against a run that ends at once, which would make the tick by tick comparison below
    // nearly empty.
    ASSERT_GT(lines.size(), 10u);

    for (int n = 1; n <= 4; ++n) {
        const json& b = input["balls"][n - 1];
        // BallRef refers to the table's own fields, so these assignments set up the pool that
        // roll_balls moves.
        BallRef x = ball(p.table, n);
        // The previous place is set along with the current one, so that the ball doesn't seem to
        // come from where start-up put it.
        x.x = x.xo = b["x"].get<double>();
        x.y = x.yo = b["y"].get<double>();
        x.s = b["s"].get<double>();
        // Zero matches the input because break_shot leaves direction and spin at zero for all four
        // balls; a shot with either would have to copy them.
        x.d = x.spinx = x.spiny = x.spinz = 0;
        x.on = 1;
    }
    p.score.shots = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // One call is one tick and must come before the comparisons, since line k holds the state
        // after tick k + 1.
        const int sink = roll_balls(p).pocket;
        const json& l = lines[k];
        // ASSERT rather than EXPECT: once the two sides differ, later ticks would differ as well
        // and bury the first mismatch.
        ASSERT_EQ(l["tick"].get<int>(), int(k + 1));
        ASSERT_EQ(l["sink"].get<int>(), sink);
        ASSERT_EQ(l["shots"].get<double>(), p.score.shots);
        // Both counts run on from tick to tick, so a beep at the wrong tick shows even when the
        // totals agree at the end.
        ASSERT_EQ(l["beeps"].get<std::uint64_t>(), g.platform.beeps);
        for (int n = 1; n <= 4; ++n) {
            const json& b = l["balls"][n - 1];
            const BallRef x = ball(p.table, n);
            ASSERT_EQ(b["x"].get<double>(), x.x) << "tick " << k + 1 << " ball " << n;
            ASSERT_EQ(b["y"].get<double>(), x.y);
            ASSERT_EQ(b["s"].get<double>(), x.s);
            ASSERT_EQ(b["d"].get<double>(), x.d);
            ASSERT_EQ(b["spinx"].get<double>(), x.spinx);
            ASSERT_EQ(b["spiny"].get<double>(), x.spiny);
            ASSERT_EQ(b["spinz"].get<double>(), x.spinz);
            ASSERT_EQ(b["on"].get<double>(), x.on);
        }
    }
    // It stops after the first tick at rest, and no earlier.
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        // Absolute values keep a negative speed from cancelling a positive one and passing for
        // rest.
        double speeds = 0;
        for (const json& b : lines[k]["balls"]) speeds += std::abs(b["s"].get<double>());
        EXPECT_GT(speeds, 0) << "tick " << k + 1;
    }
    for (const json& b : lines.back()["balls"]) EXPECT_EQ(b["s"].get<double>(), 0);
    // Without a beep on either side, the comparison of beeps above would prove nothing.
    EXPECT_GE(lines.back()["beeps"].get<int>(), 1);
}

TEST(SimShot, CueBallDropCountsAShotAndNamesThePocket) {
    Started g(15360, 11520, 397, 1192);
    const Pool& p = g.p;
    const double L = p.ui.Table.left(), T = p.ui.Table.top();
    json in = break_shot(p);
    // Aims from 2000 right of and 1000 below the table's top left corner straight back at it: y
    // grows downwards, so both arguments are negative. That corner holds pocket 1.
    in["balls"][0] = ball_json(L + 2000, T + 1000, 900, std::atan2(-1000, -2000));
    const SimRun r = sim("shot", in.dump());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    // Ticks count from 1, so 0 left here means that no ball dropped and that the checks inside the
    // loop never ran.
    int drop_tick = 0;
    for (const json& l : lines)
        if (l["sink"].get<int>() != 0) {
            EXPECT_EQ(l["sink"].get<int>(), 1);
            EXPECT_EQ(l["shots"].get<int>(), 1);
            EXPECT_EQ(l["balls"][0]["on"].get<int>(), 0);
            EXPECT_EQ(l["balls"][0]["x"].get<double>(), L);
            drop_tick = l["tick"].get<int>();
        }
    EXPECT_GT(drop_tick, 0);
    EXPECT_EQ(lines.back()["shots"].get<int>(), 1);
}

TEST(SimShot, StopsAtTheTickLimitAndWritesRoundTrippingNumbers) {
    Started g(15360, 11520, 397, 1192);
    json in = break_shot(g.p);
    in["max_ticks"] = 3;
    const SimRun r = sim("shot", in.dump());
    ASSERT_EQ(r.status, 0) << r.err;
    // One line is written per tick, so the limit shows as the line count.
    EXPECT_EQ(r.lines().size(), 3u);
    // 17 significant digits: a red at rest at y = 3000.1 comes back as the same double.
    in["balls"][1]["y"] = 3000.1;
    in["max_ticks"] = 1;
    const SimRun one = sim("shot", in.dump());
    EXPECT_EQ(one.lines().at(0)["balls"][1]["y"].get<double>(), 3000.1);
    // The text has to be searched, because 3000.1 and 3000.0999999999999 parse to the same double.
    // The comma makes sure that no further digits follow.
    EXPECT_NE(one.out.find("\"y\":3000.0999999999999,"), std::string::npos);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The field is text that the error message must contain.
struct BadInput {
    const char* name;
    std::string input;
    const char* field;
};

class SimRejects : public testing::TestWithParam<BadInput> {};

TEST_P(SimRejects, WithStatus2OneLineNamingTheFieldAndNoOutput) {
    const BadInput& c = GetParam();
    const SimRun r = sim("shot", c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Must stop the test here: with empty text, find() gives npos and size() - 1 wraps round to
    // the same value, so the one-line check below would pass.
    ASSERT_FALSE(r.err.empty());
    // The first newline is also the last character, which means exactly one complete line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
}

json base_input() {
    return {{"screen", {15360, 11520}},
            {"ball_size", 397},
            {"pocket_size", 1192},
            {"balls", {ball_json(3000, 3000, 500), ball_json(9000, 3000), ball_json(9000, 4000), ball_json(9000, 5000)}}};
}

// The base input with a top-level key set to `raw` JSON text, or removed when `raw` is empty.
std::string with(const char* key, const std::string& raw) {
    // The raw text is spliced in after dumping because it may be something a json value can't
    // hold: 1e999 is out of range for the parser. The marker "@@" with its quotes is 4 characters,
    // so "screen":"@@" becomes "screen":[1e999, 11520]. A key not in the base input, such as
    // max_ticks, is added.
    json in = base_input();
    if (raw.empty()) {
        in.erase(key);
        return in.dump();
    }
    in[key] = "@@";
    std::string text = in.dump();
    return text.replace(text.find("\"@@\""), 4, raw);
}

// The same for a key of the first ball.
std::string with_ball(const char* key, const std::string& raw) {
    json in = base_input();
    if (raw.empty()) {
        in["balls"][0].erase(key);
        return in.dump();
    }
    // Assigning to an existing key replaces its value, so the marker occurs once and the search
    // finds this field.
    in["balls"][0][key] = "@@";
    std::string text = in.dump();
    return text.replace(text.find("\"@@\""), 4, raw);
}

// Size cases sit one step outside the accepted range or have the wrong type. MissingBallSize also
// has an empty ball list, yet the message must still name ball_size.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimRejects,
    testing::Values(BadInput{"NotJson", "screen 1024 768", "input"}, BadInput{"NotAnObject", "[1, 2]", "input"},
                    BadInput{"Empty", "", "input"},
                    BadInput{"MissingBallSize", R"({"screen": [15360, 11520], "pocket_size": 1192, "balls": []})",
                             "ball_size"},
                    BadInput{"MissingBalls", with("balls", ""), "balls"},
                    BadInput{"ScreenNotAPair", with("screen", "[15360]"), "screen"},
                    BadInput{"ScreenAsText", with("screen", "\"1024x768\""), "screen"},
                    BadInput{"InfiniteScreen", with("screen", "[1e999, 11520]"), "screen[0]"},
                    BadInput{"ScreenTooSmall", with("screen", "[3000, 1000]"), "screen"},
                    BadInput{"ZeroScreen", with("screen", "[0, 0]"), "screen"},
                    BadInput{"BallSizeAboveRange", with("ball_size", "496"), "ball_size"},
                    BadInput{"BallSizeBelowRange", with("ball_size", "299"), "ball_size"},
                    BadInput{"PocketSizeAboveRange", with("pocket_size", "1486"), "pocket_size"},
                    BadInput{"PocketSizeFraction", with("pocket_size", "1000.5"), "pocket_size"},
                    BadInput{"PocketSizeAsText", with("pocket_size", "\"1192\""), "pocket_size"},
                    BadInput{"ThreeBalls", with("balls", "[{}, {}, {}]"), "balls"},
                    BadInput{"BallNotAnObject", with("balls", "[1, 2, 3, 4]"), "balls[0]"},
                    BadInput{"BallMissingSpin", with_ball("spinz", ""), "balls[0].spinz"},
                    BadInput{"BallSpeedAsText", with_ball("s", "\"fast\""), "balls[0].s"},
                    BadInput{"BallOnTwo", with_ball("on", "2"), "balls[0].on"},
                    BadInput{"InfiniteSpin", with_ball("spinx", "-1e400"), "balls[0].spinx"},
                    BadInput{"NegativeTickLimit", with("max_ticks", "-1"), "max_ticks"},
                    BadInput{"FractionalTickLimit", with("max_ticks", "2.5"), "max_ticks"}),
    [](const testing::TestParamInfo<BadInput>& i) { return std::string(i.param.name); });

TEST(SimLayout, RejectsAScreenTooSmallButIgnoresTheBalls) {
    // A number in place of the ball list would be an error for a shot; layout must still succeed.
    SimRun r = sim("layout", R"({"screen": [15360, 11520], "ball_size": 397, "pocket_size": 1192, "balls": 7})");
    EXPECT_EQ(r.status, 0) << r.err;
    r = sim("layout", R"({"screen": [15360, 1000], "ball_size": 397, "pocket_size": 1192})");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("screen"), std::string::npos);
}

TEST(SimCommand, UnknownSubcommandIsAUsageError) {
    const SimRun r = sim("bounce", "{}");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("'quillmere-sim --help'"), std::string::npos) << r.err;
}

TEST(JsonNumber, EveryFiniteDoubleReadsBackBitForBitNegativeZeroIncluded) {
    // 1.0 / 3 needs 17 significant digits to read back unchanged, and the values near 1e-300 and
    // 1e308 need an exponent to stay short.
    for (double v : {0.0, -0.0, 1.0 / 3, -2.5e-300, 15360.0, 3.14159265359, -1e308}) {
        const double back = json::parse(json_number(v)).get<double>();
        EXPECT_EQ(back, v) << json_number(v);
        // -0.0 == 0.0 holds, so the sign needs its own check. The text must not be a bare -0,
        // which the parser reads as the integer 0, losing the sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << json_number(v);
    }
    // JSON has no way to write NaN as a number.
    EXPECT_EQ(json_number(std::nan("")), "null");
}

TEST(SimCommand, VersionNamesTheProgramAndTheProjectVersion) {
    const SimRun r = sim("--version", "");
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole output is compared, so extra text or a missing final newline fails.
    EXPECT_EQ(r.out, std::string("quillmere-sim ") + kVersion + "\n");
    EXPECT_EQ(r.err, "");
}

TEST(SimCommand, VersionWithMoreArgumentsIsAUsageError) {
    // The extra word reaches the program as a second argument, which must turn the version request
    // into an error with nothing printed on standard output.
    const SimRun r = sim("--version extra", "");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("'quillmere-sim --help'"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qm
