/*
 * Checks how two balls share spin, when they first meet within a tick, and how they leave a
 * collision. The three are tested apart, each by calling its physics function directly on
 * hand-placed balls, so no game flow or timer runs. A ball is a position, a speed and a direction
 * in radians, and expected values come from splitting its velocity along and across the line of
 * centres. The physics functions change speeds, directions and spins through references, so the
 * tests work on copies or fixture fields and take any "before" value ahead of the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "physics/collision.h"
#include "table_fixture.h"

namespace qm {
namespace {

constexpr double Pi = HandTable::Pi;
constexpr double D = 390;         // ball diameter of the hand-placed table
constexpr double touch = 1.05 * D;  // contact distance of the centres

// ---- Spin sharing ------------------------------------------------------------

struct SpinCase {
    const char* name;
    // Spins before the exchange, then the spins expected after it.
    double a, b, a_after, b_after;
};

class EnglishExchange : public testing::TestWithParam<SpinCase> {};

// Each ball loses the same amount, (a + b) / 3, so the difference between the spins is kept. For
// 30 and 0 the sum is 30 and each loses 10, which leaves 20 and -10: the ball that had no spin
// ends up turning the other way.
TEST_P(EnglishExchange, BothSpinsLoseAThirdOfTheirSum) {
    const SpinCase& c = GetParam();
    double a = c.a, b = c.b;
    english_exchange(a, b);
    EXPECT_DOUBLE_EQ(a, c.a_after);
    EXPECT_DOUBLE_EQ(b, c.b_after);
}

// The case name becomes part of the test name, so it must be unique within the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EnglishExchange,
                         testing::Values(SpinCase{"OneSpinningBallGivesTheOtherOppositeSpin", 30, 0, 20, -10},
                                         SpinCase{"EqualSpinsFallToAThird", 9, 9, 3, 3},
                                         SpinCase{"NoSpinStaysNone", 0, 0, 0, 0},
                                         SpinCase{"OppositeSpinsKeepTheirDifference", 12, -12, 12, -12}),
                         [](const testing::TestParamInfo<SpinCase>& i) { return std::string(i.param.name); });

// ---- Contact search ------------------------------------------------------------

struct PairCase {
    const char* name;
    // Position, speed per tick and direction of each ball. The positions are those at t1, not at
    // the start of the tick.
    double xa, ya, sa, da, xb, yb, sb, db;
    // The window searched, in fractions of a tick; a contact after t2 does not count.
    double t1, t2;
    bool contact;
    double tc;  // expected contact time when there is one
};

class CheckPair : public testing::TestWithParam<PairCase> {};

TEST_P(CheckPair, FindsTheEarlierInstantAtTheContactDistance) {
    HandTable t;
    const PairCase& c = GetParam();
    const std::optional<double> tc = check_pair(t.p, c.xa, c.ya, c.sa, c.da, c.xb, c.yb, c.sb, c.db, c.t1, c.t2);
    if (c.contact) {
        // Stops the test here when nothing was found, since the next line reads the value.
        ASSERT_TRUE(tc);
        EXPECT_NEAR(*tc, c.tc, 1e-6);
    } else {
        EXPECT_FALSE(tc);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPair,
    testing::Values(
        PairCase{"BallsAtRestNeverMeet", 1000, 1000, 0, 0, 1000 + 0.5 * D, 1000, 0, 0, 0, 1, false, 0},
        PairCase{"SameVelocityNeverMeets", 1000, 1000, 80, 0, 1000 + touch + 1, 1000, 80, 0, 0, 1, false, 0},
        PairCase{"SameSlantedVelocityApartNeverMeets", 1000, 1000, 80, 0.3, 1000 + touch + 1, 1000, 80, 0.3, 0, 1,
                 false, 0},
        // At this direction cos^2 + sin^2 rounds below 1, so the expanded
        // |dv|^2 is a tiny positive residue rather than 0.
        PairCase{"SameVelocityWhileOverlappingNeverMeets", 1000, 1000, 100, -3.0907, 1200, 1000, 100, -3.0907, 0, 1,
                 false, 0},
        PairCase{"OverlappingBallsMovingApartNeverMeet", 1000, 1000, 50, Pi, 1000 + 0.9 * D, 1000, 50, 0, 0, 1,
                 false, 0},
        PairCase{"HeadOnWithinTheTick", 1000, 1000, 100, 0, 1000 + touch + 100, 1000, 100, Pi, 0.25, 1, true,
                 0.25 + 0.5},
        PairCase{"StrikingABallAtRest", 1000, 1000, 200, 0, 1000 + touch + 50, 1000, 0, 0, 0, 1, true, 0.25},
        // Already due: met at once, never in the past, so the tick never goes
        // back behind the contact it has just resolved.
        PairCase{"OverlappingAndApproachingMeetsAtTheWindowsStart", 1000, 1000, 40, 0, 1000 + touch - 20, 1000, 0, 0,
                 0.5, 1, true, 0.5},
        // Touching and closing at a hair's speed: the single-precision
        // discriminant put this contact 27 ticks before the window.
        PairCase{"TouchingAndApproachingAtAHairsSpeedMeetsAtTheWindowsStart", 5000, 3000, 3e-7, 0, 5000 + touch,
                 3000, 0, 0, 0.5, 1, true, 0.5},
        PairCase{"ContactAfterTheWindowIsIgnored", 1000, 1000, 100, 0, 1000 + touch + 150, 1000, 0, 0, 0, 1, false,
                 0},
        PairCase{"PathsThatMissNeverMeet", 1000, 1000, 300, 0, 1200, 1000 + touch + 1, 0, 0, 0, 1, false, 0},
        PairCase{"TooFarApartForATickIsExcludedAtOnce", 1000, 1000, 100, 0, 1000 + touch + 201, 1000, 100, Pi, 0,
                 1, false, 0},
        PairCase{"ExactlyTouchingAndApproachingMeetsNow", 1000, 1000, 100, 0, 1000 + touch, 1000, 0, 0, 0.5, 1,
                 true, 0.5}),
    [](const testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

// The end of the window is inclusive: searching again with the end set to the time just found must
// return that very time. The comparison is exact, so both searches have to round alike, and the
// slanted path makes the time an unround number.
TEST(CheckPairWindow, ContactExactlyAtTheCurrentEndIsAcceptedAgain) {
    HandTable t;
    const double xa = 1000, ya = 1000, sa = 200, da = 0.1, xb = 1000 + touch + 60, yb = 1030, sb = 0, db = 0;
    const std::optional<double> found = check_pair(t.p, xa, ya, sa, da, xb, yb, sb, db, 0, 1);
    ASSERT_TRUE(found);
    const std::optional<double> again = check_pair(t.p, xa, ya, sa, da, xb, yb, sb, db, 0, *found);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *found);
}

// ---- Collision ------------------------------------------------------------------

struct Collide : testing::Test {
    HandTable t;
    // The second ball starts at the origin, so a test must place it before calling collide().
    double xa = 5000, ya = 3000, sa = 0, da = 0, xb = 0, yb = 0, sb = 0, db = 0;
    void collide() { collide_balls(t.p, xa, ya, sa, da, xb, yb, sb, db); }
};

TEST_F(Collide, HeadOnTheStrikerStopsAndTheStruckBallTakesItsSpeed) {
    sa = 300;
    xb = xa + touch;
    yb = ya;
    collide();
    EXPECT_NEAR(sa, 0, 1e-9);
    EXPECT_DOUBLE_EQ(sb, 300);
    EXPECT_EQ(db, 0);  // along the line, away from the striker
    EXPECT_EQ(xa, 5000);  // positions stay
    EXPECT_EQ(xb, 5000 + touch);
}

// The line of centres points to -x here, so the struck ball's direction must come out as Pi and
// not 0, which would send it back through the striker.
TEST_F(Collide, LevelBallsWithTheStrikerOnTheRightSendTheStruckBallLeft) {
    sa = 300;
    da = Pi;
    xb = xa - touch;
    yb = ya;
    collide();
    EXPECT_DOUBLE_EQ(db, Pi);
    EXPECT_DOUBLE_EQ(sb, 300);
    EXPECT_NEAR(sa, 0, 1e-9);
}

TEST_F(Collide, StraightDownTheLineOfCentres) {
    sa = 300;
    da = Pi / 2;
    xb = xa;
    yb = ya + touch;
    collide();
    EXPECT_DOUBLE_EQ(db, Pi / 2);
    EXPECT_NEAR(sb, 300, 1e-9);
    EXPECT_NEAR(sa, 0, 1e-9);
}

// The line of centres lies 30 degrees off the striker's path. The struck ball takes the part along
// it, 300 * cos 30 = 259.8, and the striker keeps the part across it, 300 * sin 30 = 150, heading
// 60 degrees to the other side.
TEST_F(Collide, OffCentreHitSplitsTheBallsAQuarterTurnApart) {
    const double phi = Pi / 6;
    sa = 300;
    xb = xa + touch * std::cos(phi);
    yb = ya + touch * std::sin(phi);
    collide();
    EXPECT_NEAR(db, phi, 1e-12);  // struck ball leaves along the line of centres
    EXPECT_NEAR(sb, 300 * std::cos(phi), 1e-9);
    EXPECT_NEAR(sa, 300 * std::sin(phi), 1e-9);
    EXPECT_NEAR(da, phi - Pi / 2, 1e-6);  // striker leaves across it (w held in single precision)
}

// Directions written with the decimal Pi lie a hair past the line of centres:
// the struck ball must still go the way the line says, away from the striker.
struct HairCase {
    const char* name;
    double xa, sa, da, xb, sb, db;  // both balls on one horizontal line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HairCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const HairCase& c, std::ostream* os) { *os << c.name; }

class HeadOnAlongAHorizontalLine : public testing::TestWithParam<HairCase> {};

TEST_P(HeadOnAlongAHorizontalLine, BallsSwapTheirMotionsAndPartWays) {
    HandTable t;
    // A copy, because the collision writes the new speeds and directions into it.
    HairCase c = GetParam();
    double ya = 3000, yb = 3000;
    // Signed velocities along x, taken before the call overwrites them. A speed of 200 heading Pi
    // or -Pi gives -200 either way, so both spellings of leftward must lead to the same result.
    const double va = c.sa * std::cos(c.da), vb = c.sb * std::cos(c.db);
    collide_balls(t.p, c.xa, ya, c.sa, c.da, c.xb, yb, c.sb, c.db);
    EXPECT_NEAR(c.sa * std::cos(c.da), vb, 1e-6);  // each takes the other's motion along the line
    EXPECT_NEAR(c.sb * std::cos(c.db), va, 1e-6);
    EXPECT_NEAR(c.sa * std::sin(c.da), 0, 1e-3);  // w is held in single precision
    EXPECT_NEAR(c.sb * std::sin(c.db), 0, 1e-3);
    // They now part: the left one does not move right of the right one's motion.
    const bool a_left = c.xa < c.xb;
    const double left_v = a_left ? c.sa * std::cos(c.da) : c.sb * std::cos(c.db);
    const double right_v = a_left ? c.sb * std::cos(c.db) : c.sa * std::cos(c.da);
    EXPECT_LT(left_v, right_v);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadOnAlongAHorizontalLine,
    testing::Values(HairCase{"StrikerRightHeadingMinusPi", 5000 + touch, 300, -Pi, 5000, 0, 0},
                    HairCase{"StrikerRightHeadingPi", 5000 + touch, 300, Pi, 5000, 0, 0},
                    HairCase{"StruckBallRightHeadingMinusPi", 5000, 300, 0, 5000 + touch, 200, -Pi},
                    HairCase{"StruckBallRightHeadingPi", 5000, 300, 0, 5000 + touch, 200, Pi},
                    HairCase{"BothMovingTowardsEachOtherWithALeftwardMinusPi", 5000 + touch, 250, -Pi, 5000,
                             400, 0},
                    HairCase{"BallOnTheRightRecedingSlowerAtMinusPi", 5000 + touch, 100, -Pi, 5000, 400, 0}),
    [](const testing::TestParamInfo<HairCase>& i) { return std::string(i.param.name); });

struct Motion {
    double x, y, s, d;
};

class ElasticExchange : public testing::TestWithParam<std::pair<Motion, Motion>> {};

TEST_P(ElasticExchange, ApproachingBallsSwapTheirComponentsAlongTheLine) {
    HandTable t;
    auto [a, b] = GetParam();
    // The direction from a to b. The collision leaves positions alone, so the same line serves to
    // split the velocities before and after it.
    const double phi = std::atan2(b.y - a.y, b.x - a.x);
    auto along = [&](const Motion& m) { return m.s * std::cos(m.d - phi); };
    auto across = [&](const Motion& m) { return m.s * std::sin(m.d - phi); };
    const double a_along = along(a), a_across = across(a), b_along = along(b), b_across = across(b);
    collide_balls(t.p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d);
    EXPECT_NEAR(along(a), b_along, 1e-4);
    EXPECT_NEAR(across(a), a_across, 1e-4);
    EXPECT_NEAR(along(b), a_along, 1e-4);
    EXPECT_NEAR(across(b), b_across, 1e-4);
    // Whatever angles go in, the directions that come out must lie within -Pi to Pi.
    EXPECT_LE(std::abs(a.d), Pi);
    EXPECT_LE(std::abs(b.d), Pi);
}

// The line of centres points into each of the four quadrants in turn, and nearly straight along y
// in the last case. All pairs stand slightly inside the contact distance and are closing, though
// not always head-on: in the second, a moves at about 115 along the line and b at about 24 the
// same way, so a catches up and the two values change places.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElasticExchange,
    testing::Values(std::pair{Motion{1000, 1000, 200, 0.3}, Motion{1000 + 350, 1000 + 180, 150, 2.9}},
                    std::pair{Motion{1000, 1000, 120, -0.4}, Motion{1000 + 300, 1000 - 250, 90, -2.0}},
                    std::pair{Motion{2000, 1000, 220, 2.8}, Motion{2000 - 330, 1000 + 210, 40, -0.2}},
                    std::pair{Motion{2000, 1000, 180, -2.6}, Motion{2000 - 300, 1000 - 250, 70, 1.1}},
                    std::pair{Motion{2000, 1000, 180, 1.4}, Motion{2000 + 60, 1000 + 405, 100, -1.9}}));

}  // namespace
}  // namespace qm
