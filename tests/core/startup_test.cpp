// Start-up with every kind of preferences store, and Exit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "fixture.h"
#include "flow_fixture.h"
#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "version.h"

namespace qm {
namespace {

// A game started on a 1024 x 768 screen with the given store.
struct Started : StartedGame {
    explicit Started(std::optional<Prefs> stored) : StartedGame(Screen{}, 1, stored) {}
};

struct PrefsCase {
    const char* name;
    std::optional<Prefs> stored;
    int pocket, ball, trails;
    double ballradius;
    int smooth = 1;
};

// A missing, unreadable or incomplete store all come to the loader as nothing.
const PrefsCase kPrefs[] = {
    {"empty store gives the defaults", std::nullopt, 1192, 397, 1, 195},
    {"stored values in range are taken", Prefs{1000, 435, 0}, 1000, 435, 0, 217.5},
    {"ball 600 and pocket 100 are clamped", Prefs{100, 600, 1}, 900, 495, 1, 247.5},
    {"pocket too big and ball too small are clamped", Prefs{5000, 10, 1}, 1485, 300, 1, 150},
    {"ball size at the slider's initial value", Prefs{1192, 344, 1}, 1192, 344, 1, 172.5},
    {"stored trails 0 is off", Prefs{1192, 397, 0}, 1192, 397, 0, 195},
    {"any other stored trails value is on", Prefs{1192, 397, 7}, 1192, 397, 1, 195},
    {"negative stored sizes are clamped", Prefs{-1, -1, 1}, 900, 300, 1, 150},
    {"stored smooth motion 0 is off", Prefs{1192, 397, 1, 0}, 1192, 397, 1, 195, 0},
    {"any other stored smooth motion value is on", Prefs{1192, 397, 0, -3}, 1192, 397, 0, 195, 1},
};

TEST(Startup, RestoresClampsAndAppliesThePreferences) {
    for (const PrefsCase& c : kPrefs) {
        SCOPED_TRACE(c.name);
        auto g = std::make_unique<Started>(c.stored);
        const Pool& p = g->p;
        EXPECT_EQ(p.ui.pocket_maker.value(), c.pocket);
        EXPECT_EQ(p.ui.ball_maker.value(), c.ball);
        EXPECT_EQ(p.settings.pocket_cookie, c.pocket);
        EXPECT_EQ(p.settings.ball_cookie, c.ball);
        EXPECT_EQ(int(p.settings.trails), c.trails);
        EXPECT_EQ(p.ui.Option1.selected(), c.trails == 1);
        EXPECT_EQ(p.ui.Option2.selected(), c.trails == 0);
        EXPECT_FALSE(p.ui.Option1.visible());
        EXPECT_FALSE(p.ui.Option2.visible());
        EXPECT_EQ(p.settings.smooth, c.smooth);
        EXPECT_EQ(p.ui.smooth.checked(), c.smooth == 1);
        EXPECT_FALSE(p.ui.smooth.visible());

        // The ball size is applied and the pockets drawn for it.
        EXPECT_EQ(p.table.ballradius, c.ballradius);
        EXPECT_EQ(p.table.balldiameter, 2 * c.ballradius);
        EXPECT_EQ(p.sizes.ballskin, std::floor(0.95 * c.ballradius));
        EXPECT_EQ(p.sizes.highlight, std::floor(c.ballradius / 3));
        EXPECT_EQ(int(p.table.cornerpocketdiameter), c.pocket);
        EXPECT_DOUBLE_EQ(p.table.p1, p.ui.Table.left() + c.pocket / 2.0 - c.ballradius / 4);
        EXPECT_DOUBLE_EQ(p.table.p6, p.ui.Table.top() + p.ui.Table.height() - c.pocket / 2.0 + c.ballradius / 4);
    }
}

TEST(Startup, EmptyStoreDefaultsComeFromTheSliderRanges) {
    Started g(std::nullopt);
    EXPECT_EQ(g.p.ui.ball_maker.min(), 300);
    EXPECT_EQ(g.p.ui.ball_maker.max(), 495);
    EXPECT_EQ(g.p.ui.pocket_maker.min(), 900);
    EXPECT_EQ(g.p.ui.pocket_maker.max(), 1485);
    // Middles rounded down: 397.5 gives 397, 1192.5 gives 1192.
    EXPECT_EQ(g.p.ui.ball_maker.value(), 397);
    EXPECT_EQ(g.p.ui.pocket_maker.value(), 1192);
}

TEST(Startup, SizesEqualToTheSlidersValuesStillSizeTheBallAndPockets) {
    // 344 is the ball slider's initial value and 900 the pocket slider's after
    // the layout: neither slider raises a change.
    Started g(Prefs{900, 344, 1});
    const Pool& p = g.p;
    EXPECT_EQ(p.table.ballradius, 172.5);
    EXPECT_EQ(p.sizes.ballskin, 163);
    EXPECT_EQ(p.sizes.highlight, 57);
    EXPECT_EQ(int(p.table.cornerpocketdiameter), 900);
    EXPECT_DOUBLE_EQ(p.table.p1, p.ui.Table.left() + 450 - 172.5 / 4);
    EXPECT_DOUBLE_EQ(p.table.p5, p.ui.Table.top() + 450 - 172.5 / 4);
}

// The first rack comes a tenth of a second later as a self-play game
// (FirstRack.ComesTenthOfASecondAfterStartUpAsASelfPlayGame).
TEST(Startup, AsksForTheFirstRackAndNamesTheWindow) {
    Started g(std::nullopt);
    const Pool& p = g.p;
    EXPECT_TRUE(p.timers.Gamestart.enabled());
    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_EQ(p.ui.window.title, std::string("Quillmere Version ") + kVersion);
}

// A racked game with its shot not yet played and one red about to roll, as
// the next tick of the simulation finds them.
struct OneRed : FlowGame {
    OneRed() {
        first_rack();
        mid_shot();
        p.table.b1s = 0;
    }
    // The red sent straight right from (x, a quarter down the cloth), its spin
    // along its path: equal to its speed when it rolls.
    void send(double x, double speed, double spin) {
        p.table.b2x = x;
        p.table.b2y = p.ui.Table.top() + p.ui.Table.height() / 4;
        p.table.b2s = speed;
        p.table.b2d = 0;
        p.table.b2spinx = spin;
        p.table.b2spiny = p.table.b2spinz = 0;
    }
};

// The cloth's friction as start-up sets it, over one tick. (The spin the
// english dot gives the cue ball is in EnglishDot.AtItsSetUpPlaceGivesALittleRightEnglishAndDraw.)
struct ClothCase {
    const char* name;
    double speed, spin;
    double speed_after, spin_after;
};

const ClothCase kCloth[] = {
    {"a fast rolling ball loses 6 and 0.00002 of its speed squared", 1000, 1000, 974, 974},
    {"a slow rolling ball loses little more than 6", 100, 100, 93.8, 93.8},
    // The slip takes 50 from the speed and makes 200 of spin; the ball then
    // loses 6 + 0.00002 * 950 * 950, its spin in proportion.
    {"a ball struck without spin slides a fifth of 250 into rolling", 1000, 0, 925.95, 200 * 925.95 / 950},
    {"a ball rolling slower than 6 stops", 5, 5, 0, 0},
};

TEST(Startup, GivesTheClothItsFriction) {
    for (const ClothCase& c : kCloth) {
        SCOPED_TRACE(c.name);
        auto g = std::make_unique<OneRed>();
        Pool& p = g->p;
        g->send(p.ui.Table.left() + p.ui.Table.width() / 2, c.speed, c.spin);
        p.timers.ballrolling.tick();
        // The deceleration is rounded to single precision.
        EXPECT_NEAR(p.table.b2s, c.speed_after, 1e-4);
        EXPECT_NEAR(p.table.b2spinx, c.spin_after, 1e-4);
    }
}

// Angles are measured with the decimal Pi, 3.14159265359, a shade above pi,
// as every recorded game was played: a ball sent straight right comes back
// off the right cushion at that Pi, heading a hair up the table, where pi
// itself would keep it on its line.
TEST(Startup, MeasuresAnglesWithTheGamesOwnPi) {
    OneRed g;
    Pool& p = g.p;
    const double right_line = p.ui.Table.left() + p.ui.Table.width() - 20 - p.table.ballradius;
    g.send(right_line - 100, 300, 300);
    const double y = p.table.b2y;
    p.timers.ballrolling.tick();
    EXPECT_LT(p.table.b2x, right_line - 100) << "it came back off the cushion";
    EXPECT_LT(p.table.b2y, y);
    EXPECT_GT(p.table.b2y, y - 1e-9);
}

TEST(Startup, LeavesEveryPanelClosedAndTheTopBarShown) {
    Started g(std::nullopt);
    const Pool& p = g.p;
    const Control* panels[] = {&p.ui.pocket_maker, &p.ui.pocket_default, &p.ui.pocket_maker_ok, &p.ui.ball_maker,
                               &p.ui.ball_default, &p.ui.ball_maker_ok, &p.ui.Option1, &p.ui.Option2, &p.ui.about_text,
                               &p.ui.about_ok, &p.ui.poolhelp, &p.ui.qball_hint, &p.ui.OK};
    for (const Control* c : panels)
        EXPECT_FALSE(c->visible()) << c->name();
    for (const Button* b : {&p.ui.pocket_size, &p.ui.ball_size, &p.ui.trail, &p.ui.about, &p.ui.selfplaymode, &p.ui.quit}) {
        EXPECT_TRUE(b->visible()) << b->name();
        EXPECT_TRUE(b->enabled()) << b->name();
    }
}

TEST(Exit, SavesTheSlidersAndTrailsThenEndsWithEveryTimerStopped) {
    Started g(Prefs{1000, 435, 0});
    Pool& p = g.p;
    p.timers.ballrolling.start();  // a shot in progress is abandoned
    p.timers.aimingque.start();
    p.ui.quit.click();
    ASSERT_TRUE(g.platform.stored.has_value());
    EXPECT_EQ(g.platform.stored->pocket, 1000);
    EXPECT_EQ(g.platform.stored->ball, 435);
    EXPECT_EQ(g.platform.stored->trails, 0);
    EXPECT_TRUE(g.platform.quitted);
    EXPECT_FALSE(p.timers.Gamestart.enabled());
    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_FALSE(p.timers.ballrolling.enabled());
}

TEST(Exit, EndsTheProgramEvenWhenSavingFails) {
    Started g(std::nullopt);
    g.platform.writable = false;
    g.p.ui.quit.click();
    EXPECT_TRUE(g.platform.quitted);
    EXPECT_FALSE(g.p.timers.Gamestart.enabled());
    EXPECT_FALSE(g.platform.stored.has_value());
}

TEST(Exit, NewSizesTrailsAndSmoothMotionComeBackAtTheNextStart) {
    HeadlessPlatform platform;
    {
        Pool p(platform, Screen{});
        start_game(p);
        p.ui.ball_maker.show();
        p.ui.ball_maker.user_set(460);
        p.ui.pocket_maker.show();
        p.ui.pocket_maker.user_set(1300);
        p.settings.trails = 0;
        p.ui.trail.click();
        p.ui.smooth.click();  // off
        p.ui.quit.click();
    }
    Pool p(platform, Screen{});
    start_game(p);
    EXPECT_EQ(p.ui.ball_maker.value(), 460);
    EXPECT_EQ(p.table.ballradius, 217.5);
    EXPECT_EQ(p.ui.pocket_maker.value(), 1300);
    EXPECT_EQ(int(p.settings.trails), 0);
    EXPECT_TRUE(p.ui.Option2.selected());
    EXPECT_EQ(p.settings.smooth, 0);
    EXPECT_FALSE(p.ui.smooth.checked());
}

TEST(Exit, SizesSavedOnAFinerDisplayAreClampedToThisDisplaysRanges) {
    HeadlessPlatform platform;
    platform.stored = Prefs{1485, 495, 1};
    Pool p(platform, Screen{1024, 768, 1440.0 / 120});  // 12 twips per pixel: 240 .. 396
    start_game(p);
    EXPECT_EQ(p.ui.ball_maker.value(), 396);
    EXPECT_EQ(p.ui.pocket_maker.value(), 1188);
    EXPECT_EQ(p.table.balldiameter, 396);
}

}  // namespace
}  // namespace qm
