#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "fixture.h"
#include "flow/ballrolling.h"
#include "flow/rules.h"
#include "hand_window.h"
#include "physics/pass_event.h"
#include "physics/tick.h"
#include "sim/sim_input.h"
#include "sim/table_check.h"
#include "table_fixture.h"

namespace qm {
namespace {

constexpr double Pi = HandTable::Pi;
constexpr double L = HandTable::L, T = HandTable::T, W = HandTable::W, H = HandTable::H;
constexpr double touch = 1.05 * 390;

// The physics tick on the simulation record alone.
struct Tick : testing::Test {
    HandTable t;
    TableState& p = t.p;
    int contacts = 0;  // ball contacts reported by the ticks run so far
    bool all_rest() const { return all_at_rest(p); }
    TickEvents tick() {
        const TickEvents e = simulate_tick(p);
        contacts += e.ball_contacts;
        return e;
    }
    // One tick under the pass watch, which must not cut its event loop.
    TickEvents watched_tick() {
        PassWatch watch{.limit = 100000};
        const TickEvents e = simulate_tick(p, &watch);
        contacts += e.ball_contacts;
        EXPECT_FALSE(watch.cut);
        return e;
    }
    // Runs ticks until the balls rest, each under the pass watch, which must
    // never cut a tick's event loop; returns the ticks run.
    int to_rest(int limit = 2000) {
        int k = 0;
        PassWatch watch{.limit = 100000};
        while (k < limit && !all_rest()) {
            contacts += simulate_tick(p, &watch).ball_contacts;
            EXPECT_FALSE(watch.cut) << "tick " << k << " needed over " << watch.limit << " passes";
            if (watch.cut) break;
            ++k;
        }
        return k;
    }
};

// The game's rolling tick around the physics: a whole window on the same table.
struct Rolling : testing::Test {
    HandWindow t;
    Pool& p = t.p;
};

TEST_F(Rolling, WithoutContactsRunsOnePassAndMovesEachBallItsFullSpeed) {
    BallRef a = t.put(1, 3000, 3000, 100, 0.3);
    a.spinx = 100 * std::cos(0.3);
    a.spiny = 100 * std::sin(0.3);
    t.put(3, 9000, 4000, 250, -2.0);
    const TickEvents e = roll_balls(p);
    EXPECT_EQ(e.pocket, 0);
    EXPECT_EQ(e.last.t1, 0);
    EXPECT_EQ(e.last.dt, 1);
    EXPECT_DOUBLE_EQ(p.table.b1x, 3000 + 100 * std::cos(0.3));
    EXPECT_DOUBLE_EQ(p.table.b3y, 4000 + 250 * std::sin(-2.0));
    EXPECT_EQ(p.table.xo1, p.table.b1x);  // painted places recorded
    EXPECT_EQ(p.table.yo3, p.table.b3y);
    EXPECT_LT(p.table.b1s, 100);  // friction after the move
    EXPECT_EQ(t.platform.beeps, 0u);
}

TEST_F(Rolling, RedBallDropEndsTheTickAtTheDropAndGoesOffTheScreen) {
    p.ui.redball2.hide();
    t.put(2, t.mid_x(), t.top_line() + 100, 400, -Pi / 2);  // into the top middle pocket at t = 0.25
    t.put(4, 3000, 4000, 200, 0);
    const auto repaints = p.ui.window.repaints();
    const TickEvents e = roll_balls(p);
    EXPECT_EQ(e.pocket, 2);
    EXPECT_EQ(p.table.ball2, 0);
    EXPECT_EQ(p.table.b2x, 2 * 15360.0);
    EXPECT_EQ(p.table.b2y, -100);
    EXPECT_EQ(p.table.b2s, 0);
    EXPECT_TRUE(p.ui.redball2.visible());
    EXPECT_EQ(e.last.t1, 0);  // not advanced past the drop
    EXPECT_NEAR(e.last.dt, 0.25, 1e-12);
    EXPECT_TRUE(e.last.chek2);  // the drop is the pass's event
    EXPECT_EQ(e.last.sink, 2);
    EXPECT_NEAR(p.table.b4x, 3000 + 50, 1e-9);  // the 8-ball moved only up to the drop
    EXPECT_GT(p.ui.window.repaints(), repaints);  // the corners were repaired
}

TEST_F(Rolling, CueBallDropAddsAShotAndLeavesTheBallOnThePocketCentre) {
    p.ui.redball21.move(7680, 344);
    p.ui.qballdown.hide();
    p.score.shots = 1;
    t.put(1, t.mid_x(), t.bottom_line() - 100, 400, Pi / 2);
    p.ui.redball51.move(7680, 7680);
    EXPECT_EQ(roll_balls(p).pocket, 5);
    EXPECT_EQ(p.score.shots, 2);
    EXPECT_EQ(p.table.ball1, 0);
    EXPECT_EQ(p.table.b1s, 0);
    EXPECT_EQ(p.table.b1x, L + W / 2);
    EXPECT_EQ(p.table.b1y, T + H);
    EXPECT_TRUE(p.ui.qballdown.visible());
    EXPECT_EQ(p.ui.qballdown.left(), 7680);
    EXPECT_EQ(p.ui.qballdown.top(), 7680);
}

TEST_F(Rolling, EightBallDropPlacesItsMarkerOnTheSecondSpot) {
    p.ui.ball8.hide();
    t.put(4, t.right_line() - 100, T + 300, 400, -0.2);  // right cushion above p5: top-right pocket
    EXPECT_EQ(roll_balls(p).pocket, 3);
    EXPECT_EQ(p.table.ball4, 0);
    EXPECT_EQ(p.table.b4x, 2 * 15360.0);
    EXPECT_TRUE(p.ui.ball8.visible());
    EXPECT_EQ(p.ui.ball8.left(), L + W);
    EXPECT_EQ(p.ui.ball8.top(), T);
}

TEST_F(Tick, ThePhysicsReportsADropAndLeavesTheBallToTheGame) {
    t.put(1, t.mid_x(), t.bottom_line() - 100, 400, Pi / 2);
    const TickEvents e = simulate_tick(p);
    EXPECT_EQ(e.dropped, 1);
    EXPECT_EQ(e.pocket, 5);
    EXPECT_EQ(e.cushion_contacts, 1);
    EXPECT_EQ(p.b1x, L + W / 2);  // on the pocket's centre, at rest
    EXPECT_EQ(p.b1s, 0);
    EXPECT_EQ(p.ball1, 1);  // still in play until the game takes it off
    EXPECT_EQ(p.xo1, t.mid_x());  // the painted place is the game's to record
}

TEST_F(Tick, CushionReboundClearsSpinAcrossThePathBeforeFriction) {
    BallRef b = t.put(2, t.right_line() - 100, t.mid_y(), 400, 0);
    b.spinx = 0;
    b.spiny = 900;  // would bend the path hard if it survived the rebound
    simulate_tick(p);
    EXPECT_NEAR(std::cos(p.b2d), -1, 1e-12);  // straight back, no bend
    EXPECT_NEAR(p.b2spiny, 0, 1e-6);
    EXPECT_LT(p.b2spinx, 0);  // friction turned the sliding vector into spin along the new path
}

TEST_F(Rolling, OfTwoContactsAtOneInstantTheLaterTestedIsResolvedFirst) {
    // The cue ball and a red reach pocket mouths at the same instant: the
    // red, tested later, drops and ends the tick; the cue ball drops next tick.
    t.put(1, L + 400, t.top_line() + 100, 400, -Pi / 2);
    t.put(2, L + W - 400, t.bottom_line() - 100, 400, Pi / 2);
    EXPECT_EQ(roll_balls(p).pocket, 4);
    EXPECT_EQ(p.table.ball2, 0);
    EXPECT_EQ(p.table.ball1, 1);
    EXPECT_EQ(p.score.shots, 0);
    EXPECT_EQ(roll_balls(p).pocket, 1);  // found at once, before t1
    EXPECT_EQ(p.table.ball1, 0);
    EXPECT_EQ(p.score.shots, 1);
}

TEST_F(Tick, TwoBallContactsAtOneInstantAreBothResolvedAndReported) {
    t.put(1, 3000, 3000, 200, 0);
    t.put(2, 3000 + touch + 100, 3000, 0, 0);
    t.put(3, 9000, 3000, 200, Pi);
    t.put(4, 9000 - touch - 100, 3000, 0, 0);
    const TickEvents e = simulate_tick(p);
    EXPECT_EQ(e.ball_contacts, 2);
    EXPECT_EQ(e.cushion_contacts, 0);
    EXPECT_NEAR(p.b1s, 0, 1e-9);
    EXPECT_NEAR(p.b3s, 0, 1e-9);
    EXPECT_GT(p.b2s, 100);
    EXPECT_GT(p.b4s, 100);
    EXPECT_NEAR(std::cos(p.b4d), -1, 1e-12);
}

TEST_F(Rolling, EachBallContactOfATickBeepsOnce) {
    t.put(1, 3000, 3000, 600, 0);
    t.put(2, 3000 + touch + 300, 3000, 0, 0);
    t.put(3, 3000 + 2 * touch + 300, 3000, 0, 0);
    t.put(4, 3000 + 3 * touch + 300, 3000, 0, 0);
    EXPECT_EQ(roll_balls(p).ball_contacts, 3);
    EXPECT_EQ(t.platform.beeps, 3u);
}

TEST_F(Tick, HeadOnHitStopsTheStriker) {
    t.put(1, 3000, 3000, 600, 0);
    t.put(2, 3000 + touch + 300, 3000, 0, 0);
    EXPECT_EQ(tick().ball_contacts, 1);
    EXPECT_EQ(p.b1s, 0);
    EXPECT_NEAR(p.b1x, 3300, 1e-4);  // stopped where it met the red
    EXPECT_GT(p.b2s, 500);
    EXPECT_EQ(p.b2d, 0);
}

TEST_F(Tick, TwoBallsMeetingHeadOnAlongAHorizontalLineBounceApart) {
    // A leftward direction of -Pi lies a hair off the line of centres.
    t.put(2, 5000 + touch + 500, 3000, 200, -Pi);
    t.put(3, 5000, 3000, 300, 0);
    watched_tick();
    EXPECT_EQ(contacts, 1);
    EXPECT_GT(p.b2s * std::cos(p.b2d), 0);  // the right ball goes back right
    EXPECT_LT(p.b3s * std::cos(p.b3d), 0);  // the left ball goes back left
    EXPECT_GE(p.b2x - p.b3x, touch - 1e-6);
}

TEST_F(Tick, TwoBallsStrikingARestingBallFromBothSidesFlyApartAndItStays) {
    t.put(1, 5000 - touch - 300, 3000, 600, 0);
    t.put(2, 5000, 3000, 0, 0);
    t.put(3, 5000 + touch + 300, 3000, 600, -Pi);
    watched_tick();
    EXPECT_NEAR(p.b2s, 0, 1e-6);
    EXPECT_NEAR(p.b2x, 5000, 1e-6);
    EXPECT_LT(p.b1s * std::cos(p.b1d), -500);
    EXPECT_GT(p.b3s * std::cos(p.b3d), 500);
    EXPECT_GE(p.b2x - p.b1x, touch - 1e-6);
    EXPECT_GE(p.b3x - p.b2x, touch - 1e-6);
    EXPECT_LT(contacts, 6);
}

TEST_F(Tick, ThreeBallsInARowAtTheContactDistancePassTheBlowToTheLast) {
    t.put(1, 3000, 3000, 600, 0);
    t.put(2, 3000 + touch + 300, 3000, 0, 0);
    t.put(3, 3000 + 2 * touch + 300, 3000, 0, 0);
    t.put(4, 3000 + 3 * touch + 300, 3000, 0, 0);
    EXPECT_EQ(tick().ball_contacts, 3);  // three contacts in one tick
    EXPECT_EQ(p.b1s, 0);
    EXPECT_EQ(p.b2s, 0);
    EXPECT_EQ(p.b3s, 0);
    EXPECT_GT(p.b4s, 500);
    EXPECT_EQ(p.b4d, 0);
    EXPECT_NEAR(p.b4x, 3000 + 3 * touch + 300 + 300, 1e-4);  // half a tick at 600
}

TEST_F(Rolling, StraightShotIntoACornerPocketDropsThere) {
    const double x0 = L + 3000, y0 = T + 1500;
    t.put(1, x0, y0, 800, std::atan2(-(y0 - T), -(x0 - L)));
    p.score.shots = 1;
    int sunk = 0;
    for (int k = 0; k < 50 && !sunk; ++k) sunk = roll_balls(p).pocket;
    EXPECT_EQ(sunk, 1);
    EXPECT_EQ(p.table.ball1, 0);
    EXPECT_EQ(p.score.shots, 2);
    EXPECT_EQ(p.table.b1x, L);
    EXPECT_EQ(p.table.b1y, T);
}

TEST_F(Tick, BallWithNegativeSpeedIsMovedButNotTestedAgainstCushions) {
    // Past the right line, heading right with a negative speed: it moves left
    // and no rebound turns it.
    t.put(3, t.right_line() + 10, t.mid_y(), -30, 0);
    simulate_tick(p);
    EXPECT_DOUBLE_EQ(p.b3x, t.right_line() + 10 - 30);
    EXPECT_NEAR(std::cos(p.b3d), -1, 1e-12);  // friction turns the speed positive, leftwards
    EXPECT_GT(p.b3s, 0);
}

TEST_F(Rolling, WithAGameOverFlagNothingMovesOrIsPainted) {
    t.put(1, 3000, 3000, 300, 0);
    p.score.rf = 1;
    const auto circles = p.ui.window.circles_painted();
    roll_balls(p);
    EXPECT_EQ(p.table.b1x, 3000);
    EXPECT_EQ(p.ui.window.circles_painted(), circles);
}

TEST_F(Tick, BallsAtRestWithSpinStayPut) {
    BallRef b = t.put(2, 5000, 3000, 0, 0);
    b.spinx = 50;
    b.spinz = 20;
    simulate_tick(p);
    EXPECT_EQ(p.b2x, 5000);
    EXPECT_EQ(p.b2spinx, 50);
    EXPECT_EQ(p.b2spinz, 20);
}

TEST_F(Rolling, SunkCueBallIsNotStruckByABallRollingIntoItsPocket) {
    // The cue ball lies sunk on the top middle pocket's centre; a red rolls
    // straight into the same pocket and drops without touching it.
    t.put(1, L + W / 2, T, 0, 0);
    p.table.ball1 = 0;
    p.score.shots = 3;
    t.put(2, L + W / 2, t.top_line() + 1200, 500, -Pi / 2);
    int sunk = 0;
    for (int k = 0; k < 10 && !sunk; ++k) sunk = roll_balls(p).pocket;
    EXPECT_EQ(sunk, 2);
    EXPECT_EQ(t.platform.beeps, 0u);
    EXPECT_EQ(p.table.b1s, 0);
    EXPECT_EQ(p.table.b1x, L + W / 2);
    EXPECT_EQ(p.score.shots, 3);  // no second penalty
}

TEST_F(Rolling, CueBallRestingInACornerKeepsCausingCornerRepairs) {
    t.put(1, L + 100, T + 100, 0, 0);
    t.put(2, 5000, 3000, 300, 0);
    roll_balls(p);
    const auto before = p.ui.window.repaints();
    roll_balls(p);
    EXPECT_GE(p.ui.window.repaints() - before, 8u);
}

// ---- The pass's flags ----------------------------------------------------------

TEST(PassFlags, ClearingLowersEveryFlagButTheOneKept) {
    for (Chek keep : {Chek::chek1, Chek::chek2, Chek::chek3, Chek::chek4, Chek::chek12, Chek::chek13, Chek::chek14,
                      Chek::chek23, Chek::chek24, Chek::chek34}) {
        PassEvent e;
        e.chek1 = e.chek2 = e.chek3 = e.chek4 = true;
        e.chek12 = e.chek13 = e.chek14 = e.chek23 = e.chek24 = e.chek34 = true;
        clear_checks(e, keep);
        EXPECT_TRUE(flag(e, keep)) << int(keep);
        EXPECT_EQ(e.chek1 + e.chek2 + e.chek3 + e.chek4 + e.chek12 + e.chek13 + e.chek14 + e.chek23 + e.chek24 +
                      e.chek34,
                  1)
            << int(keep);
    }
}

// ---- Regressions: event passes that never ended --------------------------------

// A ball rolling left along the top or the bottom cushion line. Adding Pi (a
// shade above pi) in the rebound turned such a ball back into the cushion it
// had just left, at the same instant, for ever.
struct AlongLineCase {
    const char* name;
    int ball;
    bool top;       // the top line, else the bottom one
    double from_x;  // start, from the cloth's middle
    double d;       // a leftward direction written with Pi
    bool drops;     // it meets the line in the middle pocket's mouth on its way, and drops
};

class RollingLeftAlongACushionLine : public Tick, public testing::WithParamInterface<AlongLineCase> {};

TEST_P(RollingLeftAlongACushionLine, ComesToRestOnTheLineOrInTheMiddlePocket) {
    const AlongLineCase& c = GetParam();
    const double line = c.top ? t.top_line() : t.bottom_line();
    BallRef b = t.put(c.ball, t.mid_x() + c.from_x, line, 300, c.d);
    EXPECT_LT(to_rest(), 100);
    EXPECT_EQ(b.on, 1);  // a dropped ball too, until the game takes it off
    if (c.drops) {
        EXPECT_EQ(b.x, L + W / 2);
        EXPECT_EQ(b.y, c.top ? T : T + H);
    } else {
        EXPECT_NEAR(b.y, line, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RollingLeftAlongACushionLine,
                         testing::Values(AlongLineCase{"TopAtMinusPiFromTheMiddle", 1, true, 0, -Pi, false},
                                         AlongLineCase{"BottomAtPiFromRightOfTheMiddle", 2, false, 1000, Pi, true}),
                         [](const testing::TestParamInfo<AlongLineCase>& i) { return std::string(i.param.name); });

TEST_F(Tick, OverlappingBallsWithOneVelocityRollOnTogether) {
    // Equal velocities once gave a contact far in the past at every pass.
    t.put(2, t.mid_x(), t.mid_y(), 100, -3.0907);
    t.put(3, t.mid_x() + 200, t.mid_y(), 100, -3.0907);
    EXPECT_EQ(watched_tick().last.dt, 1);
    EXPECT_EQ(contacts, 0);
    EXPECT_NEAR(p.b3x - p.b2x, 200, 1e-9);
}

TEST_F(Tick, BallMovingAlongTheTangentOfATouchingBallMeetsItOnce) {
    // Rounding kept such a pair touching and approaching: the exchange
    // repeated hundreds of times a hair's breadth from one instant.
    t.put(2, 5000, 3000, 0, 0);
    t.put(3, 5000 + touch, 3000, 300, -Pi / 2);
    to_rest();
    EXPECT_EQ(contacts, 1);
}

TEST_F(Tick, RowOfTouchingBallsHitAlongItsTangentComesToRest) {
    BallRef a = t.put(1, 11386.601601999297, 3325.5630234333721, 1366.4773430609664, 0);
    a.spinx = 115.941, a.spiny = -241.169, a.spinz = -336.376;
    t.put(2, 11796.101601999297, 3325.5630234333721, 0, 3.1415926535900001);
    BallRef c = t.put(3, 12205.601601999297, 3325.5630234333721, 36.063285849843133, -1.5707963267949112);
    c.spinx = 317.091, c.spiny = 44.1585, c.spinz = 275.492;
    BallRef d = t.put(4, 12615.101602032202, 3325.5630234333721, 1929.1940321581055, 0.31197867822009334);
    d.spinx = -450.745, d.spiny = 282.63, d.spinz = 428.531;
    EXPECT_LT(to_rest(), 500);
    EXPECT_LT(contacts, 30);
}

TEST_F(Tick, BallOffTheTableHandedASpeedIsNotSearchedForCushions) {
    // An unmoved ball kept meeting cushions at the same spot: after a contact
    // far in the past (the first ball lies past the top line heading at Pi)
    // the tick replayed its rebounds for ever.
    BallRef a = t.put(1, 3638.3875313338585, 812.28931944901205, 242.97946145152289, 3.1415926535900001);
    a.spinx = 491.10300977708732, a.spiny = 67.510409693908869, a.spinz = -201.3524908491728;
    a.on = 0;
    t.put(2, 3645.2431860380143, 7465, 1712.1256050468589, -1.570796326795);
    BallRef c = t.put(3, 14408.151175240388, 4945.0556367777663, 1268.2422204905636, 3.1415926535900001);
    c.on = 0;
    BallRef d = t.put(4, 13251.620875283372, 825.58108043089703, 0, 0);
    d.spinx = 458.86073122373739, d.spiny = 124.50510483909771, d.spinz = -266.85892132313717;
    EXPECT_LT(to_rest(), 500);
    EXPECT_EQ(p.b1x, 3638.3875313338585);  // never moved
    EXPECT_EQ(p.b3x, 14408.151175240388);
}

// Random shots, seeded: every value stays finite and every shot comes to
// rest, and no tick's event loop is cut by the pass watch. Positions,
// speeds, directions (often exactly along an axis) and spins are drawn
// anywhere, balls may overlap, touch or lie on cushion lines.
TEST(RandomShots, StayFiniteAndComeToRest) {
    std::mt19937_64 g(20240611);
    std::uniform_real_distribution<double> U(0, 1);
    for (int shot = 0; shot < 3000; ++shot) {
        HandWindow t;
        Pool& p = t.p;
        const double cx = t.mid_x() + (U(g) - .5) * 9000, cy = t.mid_y() + (U(g) - .5) * 4000;
        const int mode = shot % 3;
        for (int n = 1; n <= 4; ++n) {
            double x = L + U(g) * W, y = T + U(g) * H;
            if (mode == 1) {  // a row at the contact distance
                x = cx + (n - 1) * touch;
                y = cy;
            } else if (mode == 2) {  // on a cushion line
                const int k = int(U(g) * 4);
                if (k == 0) y = t.top_line();
                if (k == 1) x = t.right_line();
                if (k == 2) y = t.bottom_line();
                if (k == 3) x = t.left_line();
            }
            double d = (U(g) * 2 - 1) * Pi;
            if (U(g) < 0.5) d = std::round(d / (Pi / 2)) * (Pi / 2);
            const double s = (n == 1 || U(g) < 0.3) ? U(g) * 2000 : 0;
            BallRef b = t.put(n, x, y, s, d);
            if (U(g) < 0.1) b.on = 0;
            b.spinx = (U(g) * 2 - 1) * 500;
            b.spiny = (U(g) * 2 - 1) * 500;
            b.spinz = (U(g) * 2 - 1) * 500;
        }
        int k = 0;
        PassWatch watch{.limit = 100000};
        for (; k < 3000 && !all_at_rest(p.table); ++k) {
            roll_balls(p, &watch);
            ASSERT_FALSE(watch.cut) << "shot " << shot << " tick " << k;
        }
        ASSERT_LT(k, 3000) << "shot " << shot;
        for (int n = 1; n <= 4; ++n) {
            BallRef b = ball(p.table, n);
            for (double v : {b.x, b.y, b.s, b.d, b.spinx, b.spiny, b.spinz})
                ASSERT_TRUE(std::isfinite(v)) << "shot " << shot << " ball " << n;
        }
    }
}

// ---- Contacts already due --------------------------------------------------
// A contact the search finds overdue (a ball already past a cushion line, two
// balls already too close) is met at the instant reached, never before it:
// going back in time carried the balls back past contacts already resolved.

TEST_F(Tick, BallRestingPastACushionLineStruckLateInATickLeavesTheStrikerClearOfIt) {
    // The red rests 5 twips past the top line; the cue ball strikes it up and
    // left near the tick's end. Its cushion contact lay before the stroke, and
    // going back to it carried the cue ball back into the red.
    t.put(2, 7000, t.top_line() - 5);
    t.put(1, 7570, 1217, 300, -2.77);
    const TickEvents e = tick();
    EXPECT_EQ(e.ball_contacts, 1);
    EXPECT_GE(e.cushion_contacts, 1);
    EXPECT_EQ(misplaced_balls(p), "");
    EXPECT_GT(e.last.t1, 0.9);  // the last contact lies after the stroke, near the tick's end
    EXPECT_GT(std::sin(p.b2d), 0);  // the red came off the cushion
}

TEST_F(Tick, GrazeAlongARowOfTouchingBallsMeetsNoContactBeforeTheTicksStart) {
    // The cue ball runs along a row of three touching balls a hair inside the
    // contact distance. The graze leaves the first ball creeping into the
    // second, whose contact the single-precision discriminant put 259 ticks
    // in the past; every ball was sent back there.
    for (int k = 0; k < 3; ++k) t.put(2 + k, 7000 + k * touch, 4000);
    t.put(1, 6923, 4000 + 409.49999999997061, 190, 0);
    for (int k = 1; k <= 5; ++k) {
        const double x = p.b1x, s = p.b1s;
        EXPECT_GE(tick().last.t1, 0) << "tick " << k;  // the last contact lies within the tick
        EXPECT_LE(std::abs(p.b1x - x), s) << "tick " << k;
        EXPECT_EQ(misplaced_balls(p), "") << "tick " << k;
    }
}

TEST(SeededTick, Seed1Tick21821EndsWithTheCueBallClearOfTheRedItStruck) {
    // The starting state of self-play seed 1's tick 21,821: the red rests 5
    // twips past the top line and the cue ball strikes it at 0.995 of the tick.
    const auto t = make_shot_table(read_input(
        R"({"screen":[15360,11520],"ball_size":397,"pocket_size":1192,"balls":[)"
        R"({"x":6408.654079911963,"y":1498.6520749296699,"s":813.68605804443359,"d":-2.5381853071804108,)"
        R"("spinx":-295.04239018625509,"spiny":-203.32865411680825,"spinz":54.605490663793582,"on":1},)"
        R"({"x":5393.0798038906923,"y":824.42906162155043,"s":0,"d":-0.26653611439910813,)"
        R"("spinx":0,"spiny":0,"spinz":4.88611460658687e-08,"on":1},)"
        R"({"x":14478.066874223865,"y":4335.7890523131418,"s":0,"d":-2.0390591803733473,)"
        R"("spinx":0,"spiny":0,"spinz":4.2230710988956547e-09,"on":1},)"
        R"({"x":12302.554203462452,"y":4791.8538453205801,"s":0,"d":2.068352959856675,)"
        R"("spinx":0,"spiny":0,"spinz":3.7340603343041514e-08,"on":1}],"max_ticks":10000})"));
    const TickEvents e = roll_balls(t->p);
    EXPECT_EQ(misplaced_balls(t->p.table), "");
    EXPECT_GE(e.last.t1, 0.99);  // nothing was met before the stroke
}

// ---- A ball on its way into a corner when another drops ------------------
// A ball heading into a corner is tried against the cushions in the order
// top, right, bottom, left, so it may cross the nearer line on its way to the
// farther one, where it drops. A drop before that contact ends the tick: the
// ball meets the nearer line first instead of being left inside the rail.

// Ball 1 heads up and left from 100 twips right of the left line and 700
// below the top line, at (-800, -1000) twips a tick: it crosses the left line
// at 0.125, 575 twips below the top line and outside the mouth, and reaches
// the top line 460 twips past the left line at 0.7.
constexpr double cut_vx = -800, cut_vy = -1000;

TEST_F(Tick, BallCrossingTheNearerLineIntoACornerDropsAtTheFartherOne) {
    t.put(1, t.left_line() + 100, t.top_line() + 700, std::hypot(cut_vx, cut_vy), std::atan2(cut_vy, cut_vx));
    const TickEvents e = tick();
    EXPECT_EQ(e.dropped, 1);
    EXPECT_EQ(e.pocket, 1);
    EXPECT_EQ(e.cushion_contacts, 1);  // the top cushion alone, at 0.7
}

TEST_F(Tick, BallOnItsWayIntoACornerWhenAnotherDropsMeetsTheNearerCushionFirst) {
    t.put(1, t.left_line() + 100, t.top_line() + 700, std::hypot(cut_vx, cut_vy), std::atan2(cut_vy, cut_vx));
    t.put(4, t.mid_x(), t.top_line() + 300, 1000, -Pi / 2);  // into the top middle pocket at 0.3
    const TickEvents e = tick();
    EXPECT_EQ(e.dropped, 4);
    EXPECT_EQ(e.pocket, 2);
    EXPECT_GE(p.b1x, t.left_line());  // not inside the left rail
    EXPECT_NEAR(e.last.t1, 0.125, 1e-12);  // the left cushion, met before the drop at 0.3
    EXPECT_GT(std::cos(p.b1d), 0);    // and the cue ball came off it
    EXPECT_LT(std::sin(p.b1d), 0);
}

TEST_F(Tick, BallOnItsWayIntoACornerMeetsTheNearerCushionBeforeStrikingABallBeyondIt) {
    // The red rests by the top left corner, 17 twips past the left line,
    // where the cue ball, had it run on through the line, would strike it at
    // 0.3 from 140 twips inside the left rail.
    t.put(1, t.left_line() + 100, t.top_line() + 700, std::hypot(cut_vx, cut_vy), std::atan2(cut_vy, cut_vx));
    t.put(2, t.left_line() - 140 + 0.3 * touch, t.top_line() + 400 - std::sqrt(1 - 0.09) * touch);
    const TickEvents e = tick();
    if (e.dropped != 0) t.park(e.dropped);  // as the game takes a dropped ball off
    EXPECT_GE(p.b1x, t.left_line());
    EXPECT_EQ(misplaced_balls(p), "");
}

// The starting states of the ticks of the soak (3840 x 2160, ball 397) that
// ended with the cue ball inside the left rail: on its way into the bottom
// left pocket when another ball dropped, or when it struck the red there.
struct SoakTick {
    const char* name;
    const char* start;
};

TEST(SeededTick, BallOnItsWayIntoACornerIsNotLeftInTheRailByAnotherDrop) {
    const SoakTick ticks[] = {
        {"pocket 1485, game 1645, tick 4755: a red drops while the cue ball is 57 twips past the left line",
         R"({"screen":[57600,32400],"ball_size":397,"pocket_size":1485,"balls":[)"
         R"({"x":2520.2291983021346,"y":20717.161228135104,"s":460.18595593614083,"d":2.9129432040207104,)"
         R"("spinx":-448.20888109049838,"spiny":104.30682121732525,"spinz":33.148832666277514,"on":1},)"
         R"({"x":29320.252502357893,"y":20767.652290214945,"s":330.92489485145052,"d":1.8707424233894254,)"
         R"("spinx":-97.777951899630196,"spiny":316.14989823619646,"spinz":-92.886321225254676,"on":1},)"
         R"({"x":13058.533221323803,"y":3260.8966271398472,"s":0,"d":1.630674928786003,)"
         R"("spinx":0,"spiny":0,"spinz":-3.7411542378584128e-11,"on":1},)"
         R"({"x":40244.141158479615,"y":2578.1245621413018,"s":0,"d":-2.2404138966412592,)"
         R"("spinx":0,"spiny":0,"spinz":-3.6433139054095704e-09,"on":1}],"max_ticks":10000})"},
        {"pocket 900, game 847, tick 6933: the 8-ball drops while the cue ball is 814 twips past the left line",
         R"({"screen":[57600,32400],"ball_size":397,"pocket_size":900,"balls":[)"
         R"({"x":2726.8878029066336,"y":20123.731553595349,"s":1357.8083583005096,"d":2.5747667105830674,)"
         R"("spinx":-1144.4390595447956,"spiny":728.45328518088979,"spinz":79.358963190929558,"on":1},)"
         R"({"x":115200,"y":-100,"s":0,"d":-1.308493718456843,)"
         R"("spinx":0,"spiny":0,"spinz":-183.05346894619527,"on":0},)"
         R"({"x":19617.359235842931,"y":10597.370762321911,"s":0,"d":-3.1334057031457974,)"
         R"("spinx":0,"spiny":0,"spinz":7.7078330336228702e-09,"on":1},)"
         R"({"x":28076.890946234078,"y":20111.774015715884,"s":927.43637904844809,"d":1.0027579301117981,)"
         R"("spinx":498.94179270891698,"spiny":781.78982128888595,"spinz":-46.750282609758393,"on":1}],)"
         R"("max_ticks":10000})"},
        {"pocket 900, seed 2, game 2188, tick 11381: the cue ball strikes the red 37 twips past the left line",
         R"({"screen":[57600,32400],"ball_size":397,"pocket_size":900,"balls":[)"
         R"({"x":2760.921585323827,"y":19628.879122865634,"s":2227.3190078735347,"d":1.9520000000012316,)"
         R"("spinx":-339.32254040900921,"spiny":846.59392587007153,"spinz":148.43335326690669,"on":1},)"
         R"({"x":2632.5274133507132,"y":20777.627025035214,"s":0,"d":1.1827832847919897,)"
         R"("spinx":0,"spiny":0,"spinz":-8.5808702419410827e-08,"on":1},)"
         R"({"x":46035.778627443804,"y":9842.0860498671318,"s":0,"d":-2.6685501418754116,)"
         R"("spinx":0,"spiny":0,"spinz":-5.5434888115936236e-09,"on":1},)"
         R"({"x":34718.707703032764,"y":15421.209082447376,"s":0,"d":0.42988651887213131,)"
         R"("spinx":0,"spiny":0,"spinz":2.296118030653013e-07,"on":1}],"max_ticks":10000})"},
    };
    for (const SoakTick& k : ticks) {
        const auto t = make_shot_table(read_input(k.start));
        roll_balls(t->p);
        EXPECT_EQ(misplaced_balls(t->p.table), "") << k.name;
    }
}

// Seeded self-play games from start-up: every tick, whatever it started
// from, ends with no two balls on the table closer than the contact distance
// and none far beyond a cushion line, and so does every shot's set-up; no
// tick's event loop is cut by the pass watch. Each seed below met one of the
// faults these checks found, at the tick named.
struct SeededRun {
    const char* name;
    std::uint64_t seed;
};

class SelfPlayTicks : public testing::TestWithParam<SeededRun> {};

TEST_P(SelfPlayTicks, NeverLeaveABallOnAnotherOrInARail) {
    const std::uint64_t seed = GetParam().seed;
    StartedGame g(Screen{}, seed);
    Pool& p = g.p;
    PassWatch watch{.limit = 100000};
    int ticks = 0;
    p.timers.ballrolling.on_tick = [&] {
        roll_balls(p, &watch);
        ++ticks;
        EXPECT_FALSE(watch.cut) << "tick " << ticks;
        EXPECT_EQ(misplaced_balls(p.table), "") << "tick " << ticks;
        if (all_at_rest(p.table)) {
            end_of_shot(p);
            EXPECT_EQ(misplaced_balls(p.table), "") << "tick " << ticks << ", after the end of the shot";
        }
    };
    for (int k = 0; k < 60000 && !testing::Test::HasFailure(); ++k) p.ui.window.step_timers();
    EXPECT_GT(ticks, 50000);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SelfPlayTicks,
    testing::Values(SeededRun{"LateCushionContactOfARedPastTheTopLineAtTick21821", 1},
                    SeededRun{"Seed2", 2}, SeededRun{"Seed3", 3},
                    SeededRun{"ScratchedCueBallBackOnTheRedOnItsSpotAtTick15866", 5},
                    SeededRun{"ScratchedCueBallBackOnTheRedOnItsSpotAtTick20192", 11},
                    SeededRun{"RedPastTheTopLineNearlyAlongItSentBack90TicksAtTick21790", 36},
                    SeededRun{"TickStretchedBackwardsCarriesTheCueBall47TwipsPastTheTopLineAtTick43307", 43},
                    SeededRun{"TheDeterminismSeed", 20240611}),
    [](const testing::TestParamInfo<SeededRun>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qm
