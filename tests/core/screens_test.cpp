// Screens from 640 x 480 to 3840 x 2160 pixels at 96 and 192 dots per inch,
// and screens too tall for the 16-bit screen height: the game starts, lays
// its controls out on the screen with sane slider ranges, and plays whole
// self-play games with every tick checked.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "flow/startup.h"
#include "sim/selfplay_run.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {
namespace {

struct ScreenCase {
    const char* name;
    double width_px, height_px;
    double dpi;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width_px << "x" << c.height_px << " at " << c.dpi << " dpi"; }

std::string case_name(const testing::TestParamInfo<ScreenCase>& i) {
    return std::string(i.param.name) + "_" + std::to_string(static_cast<int>(i.param.dpi)) + "dpi";
}

std::vector<ScreenCase> screens() {
    const ScreenCase sizes[] = {
        {"vga_640x480", 640, 480, 0},          {"svga_800x600", 800, 600, 0},
        {"xga_1024x768", 1024, 768, 0},        {"hd_1280x720", 1280, 720, 0},
        {"wxga_1366x768", 1366, 768, 0},       {"sxga_1280x1024", 1280, 1024, 0},
        {"fhd_1920x1080", 1920, 1080, 0},      {"qhd_2560x1440", 2560, 1440, 0},
        {"uhd_3840x2160", 3840, 2160, 0},      {"portrait_1080x1920", 1080, 1920, 0},
        {"wquxga_3840x2400", 3840, 2400, 0},   {"portrait_2160x3840", 2160, 3840, 0},
    };
    std::vector<ScreenCase> out;
    for (double dpi : {96.0, 192.0})
        for (ScreenCase c : sizes) {
            c.dpi = dpi;
            out.push_back(c);
        }
    return out;
}

Screen screen_of(const ScreenCase& c) { return Screen{c.width_px, c.height_px, 1440 / c.dpi}; }

// Controls allowed past the screen's edges: the corner and side pockets are
// circles centred on the cloth's corners and edges, cut by the screen edge.
const std::set<std::string> kPastTheEdge = {"topleftpocket",    "topmiddlepocket",   "toprightpocket",
                                            "lowerrightpocket", "lowermiddlepocket", "lowerleftpocket"};

bool message(const Control& c) {
    const std::string n = c.name();
    return n.rfind("score", 0) == 0 || n == "bigscore" || n == "redfirst" || n == "suddendeath";
}

class Screens : public testing::TestWithParam<ScreenCase> {};

TEST_P(Screens, StartLaysEveryControlOutOnTheScreenWithSaneSliderRanges) {
    const ScreenCase c = GetParam();
    HeadlessPlatform platform(1);
    Pool p(platform, screen_of(c));
    start_game(p);

    const double tpp = p.ui.window.twips_per_pixel();
    const double scx = p.sizes.scx, scy = p.sizes.scy;
    ASSERT_GT(tpp, 0);
    EXPECT_LE(c.height_px * tpp, 32767 + 1e-6);
    EXPECT_NEAR(scx, c.width_px * tpp, 0.01);  // single precision
    EXPECT_NEAR(scy, c.height_px * tpp, 0.5);
    // The pictures keep their pixel sizes.
    EXPECT_DOUBLE_EQ(p.ui.qball1.width(), 20 * tpp);
    EXPECT_DOUBLE_EQ(p.ui.qball5.width(), 33 * tpp);

    const double eps = 1e-6 * scx;
    for (const Control* k : p.ui.window.controls()) {
        SCOPED_TRACE(k->name());
        const RectF r = k->rect();
        EXPECT_TRUE(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height));
        EXPECT_GE(r.width, 0);
        EXPECT_GE(r.height, 0);
        if (kPastTheEdge.count(k->name())) continue;
        if (message(*k)) {
            // Centred across the screen; a message wider than the screen overhangs both sides alike.
            EXPECT_NEAR(r.left + r.width / 2, scx / 2, eps);
            if (r.width <= scx) EXPECT_GE(r.left, -eps);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.bottom(), scy + eps);
            continue;
        }
        EXPECT_GE(r.left, -eps);
        EXPECT_GE(r.top, -eps);
        EXPECT_LE(r.right(), scx + eps);
        EXPECT_LE(r.bottom(), scy + eps);
    }
    // The wipe line spans the whole window.
    EXPECT_EQ(p.ui.wiperline.rect(), (RectF{0, 0, scx, scy}));
    // The panels below the rail reach the bottom of the screen.
    EXPECT_NEAR(p.ui.Label1.top() + p.ui.Label1.height(), scy, eps);
    EXPECT_NEAR(p.ui.Shape1.top() + p.ui.Shape1.height(), scy, eps);

    const ScrollBar* bars[] = {&p.ui.pocket_maker, &p.ui.ball_maker, &p.ui.strength, &p.ui.qline};
    for (const ScrollBar* s : bars) {
        SCOPED_TRACE(s->name());
        EXPECT_LT(s->min(), s->max());
        EXPECT_GE(s->value(), s->min());
        EXPECT_LE(s->value(), s->max());
    }
    EXPECT_GE(p.ui.strength.min(), 1);  // a shot always moves the cue ball
    // The cloth holds a rack with room to spare.
    EXPECT_GT(p.ui.Table.width(), 10 * p.table.balldiameter);
    EXPECT_GT(p.ui.Table.height(), 5 * p.table.balldiameter);
    EXPECT_GT(p.table.cornerpocketdiameter, p.table.balldiameter);
}

bool overlap(const RectF& a, const RectF& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

TEST_P(Screens, TheButtonBarsLeaveEveryPocketAndTheMarkersOfItsBallsInSight) {
    HeadlessPlatform platform(1);
    Pool p(platform, screen_of(GetParam()));
    start_game(p);
    p.ui.pocket_maker.set_value(p.ui.pocket_maker.max());  // the pockets at their largest
    std::vector<const Control*> pockets = {&p.ui.topleftpocket,    &p.ui.topmiddlepocket,   &p.ui.toprightpocket,
                                           &p.ui.lowerrightpocket, &p.ui.lowermiddlepocket, &p.ui.lowerleftpocket};
    for (const Image* m : red_markers(p.ui)) pockets.push_back(m);
    const Button* bars[] = {&p.ui.pocket_size, &p.ui.ball_size,    &p.ui.trail,       &p.ui.sound,
                            &p.ui.about,       &p.ui.selfplaymode, &p.ui.quit,        &p.ui.replay_pause,
                            &p.ui.replay_slow, &p.ui.replay_tick,  &p.ui.replay_next, &p.ui.best_games,
                            &p.ui.practice,    &p.ui.leave_practice};
    for (const Button* b : bars) {
        SCOPED_TRACE(b->name());
        EXPECT_GT(b->width(), 0);
        EXPECT_LE(b->left() + b->width(), p.sizes.scx);
        for (const Control* c : pockets) EXPECT_FALSE(overlap(b->rect(), c->rect())) << c->name();
    }
    // The top bar keeps its order, left to right, each button where the one before ends.
    for (std::size_t i = 1; i < 7; ++i) EXPECT_DOUBLE_EQ(bars[i]->left(), bars[i - 1]->left() + bars[i - 1]->width());
}

TEST_P(Screens, SelfPlayGamesPassEveryCheckAndEnd) {
    const ScreenCase c = GetParam();
    SelfPlayRun run(screen_of(c), 77, std::nullopt);
    std::vector<std::string> failures;
    run.check([&](const CheckFailure& f) { failures.push_back(f.timer + ": " + f.problem); });
    std::vector<GameResult> results;
    run.play(4, [&](const GameResult& r) { results.push_back(r); });
    EXPECT_EQ(failures, std::vector<std::string>{});
    ASSERT_EQ(results.size(), 4u);
    for (const GameResult& r : results) EXPECT_NE(r.outcome, "unfinished") << "game " << r.game;
    // Every ball that is still on the table rests on the cloth.
    Pool& p = run.p;
    const double r = p.table.ballradius;
    for (int n = 1; n <= 4; ++n) {
        const BallRef b = ball(p.table, n);
        if (b.on != 1) continue;
        EXPECT_GE(b.x, p.ui.Table.left() + r) << "ball " << n;
        EXPECT_LE(b.x, p.ui.Table.left() + p.ui.Table.width() - r) << "ball " << n;
        EXPECT_GE(b.y, p.ui.Table.top() + r) << "ball " << n;
        EXPECT_LE(b.y, p.ui.Table.top() + p.ui.Table.height() - r) << "ball " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Screens, testing::ValuesIn(screens()), case_name);

// ---- Screens too tall for the 16-bit height ----------------------------------

struct TallCase {
    const char* name;
    Screen screen;
    double expect_tpp;  // the window's twips per pixel
};

void PrintTo(const TallCase& c, std::ostream* os) { *os << c.name; }

class TallScreens : public testing::TestWithParam<TallCase> {};

TEST_P(TallScreens, WorkInTheLargestTwipThatFitsTheHeight) {
    const TallCase c = GetParam();
    HeadlessPlatform platform(1);
    Pool p(platform, c.screen);
    start_game(p);
    EXPECT_DOUBLE_EQ(p.ui.window.twips_per_pixel(), c.expect_tpp);
    EXPECT_DOUBLE_EQ(p.sizes.screen_width, c.screen.width_px * c.expect_tpp);
    EXPECT_LE(p.sizes.scy, 32767);
    EXPECT_NEAR(p.sizes.scy, c.screen.height_px * c.expect_tpp, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, TallScreens,
    testing::Values(
        // The tallest screen that fits keeps the screen's own resolution.
        TallCase{"fits_3840x2184_at_96dpi", Screen{3840, 2184, 15}, 15},
        TallCase{"one_pixel_over_3840x2185_at_96dpi", Screen{3840, 2185, 15}, 32767.0 / 2185},
        TallCase{"wquxga_3840x2400_at_96dpi", Screen{3840, 2400, 15}, 32767.0 / 2400},
        TallCase{"portrait_2160x3840_at_96dpi", Screen{2160, 3840, 15}, 32767.0 / 3840},
        TallCase{"portrait_2160x3840_at_192dpi", Screen{2160, 3840, 7.5}, 7.5},
        TallCase{"portrait_2880x5120_at_192dpi", Screen{2880, 5120, 7.5}, 32767.0 / 5120}),
    [](const testing::TestParamInfo<TallCase>& i) { return std::string(i.param.name); });

TEST(TallScreens, AreLaidOutInTheProportionsOfAScreenThatFits) {
    // A portrait 4K screen at 96 dots per inch, and the same shape at half the size.
    HeadlessPlatform a_platform(1), b_platform(1);
    Pool tall(a_platform, Screen{2160, 3840, 15});
    Pool half(b_platform, Screen{1080, 1920, 15});
    for (Pool* p : {&tall, &half}) {
        start_game(*p);
    }
    ASSERT_EQ(half.ui.window.twips_per_pixel(), 15);
    // Every control placed from the screen's size alone sits at the same fractions of it.
    const Control* pairs[][2] = {{&tall.ui.Rail, &half.ui.Rail},       {&tall.ui.bumpers, &half.ui.bumpers},
                                 {&tall.ui.Table, &half.ui.Table},     {&tall.ui.tic3, &half.ui.tic3},
                                 {&tall.ui.tic17, &half.ui.tic17},     {&tall.ui.Shape1, &half.ui.Shape1},
                                 {&tall.ui.english, &half.ui.english}, {&tall.ui.play, &half.ui.play},
                                 {&tall.ui.help, &half.ui.help},       {&tall.ui.qline, &half.ui.qline},
                                 {&tall.ui.strength, &half.ui.strength}, {&tall.ui.Label2, &half.ui.Label2},
                                 {&tall.ui.shoot, &half.ui.shoot},     {&tall.ui.replay, &half.ui.replay}};
    const double ax = tall.sizes.scx, ay = tall.sizes.scy, bx = half.sizes.scx, by = half.sizes.scy;
    for (const auto& pr : pairs) {
        SCOPED_TRACE(pr[0]->name());
        const RectF a = pr[0]->rect(), b = pr[1]->rect();
        EXPECT_NEAR(a.left / ax, b.left / bx, 1e-4);
        EXPECT_NEAR(a.width / ax, b.width / bx, 1e-4);
        EXPECT_NEAR(a.top / ay, b.top / by, 1e-4);
        EXPECT_NEAR(a.height / ay, b.height / by, 1e-4);
    }
    // The balls keep their size in pixels, so on the screen twice as large they are half as large beside the cloth.
    EXPECT_DOUBLE_EQ(tall.table.balldiameter / tall.ui.window.twips_per_pixel(), half.table.balldiameter / 15);
}

}  // namespace
}  // namespace qm
