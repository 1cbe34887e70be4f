#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "physics/motion.h"
#include "state/maths.h"
#include "table_fixture.h"

namespace qm {
namespace {

constexpr double Pi = HandTable::Pi;

TEST(AdvanceBall, MovesAlongTheVelocityForwardsAndBack) {
    double x = 1000, y = 2000, s = 100, d = Pi / 6;
    advance_ball(x, y, s, d, 0.5);
    EXPECT_DOUBLE_EQ(x, 1000 + 50 * std::cos(Pi / 6));
    EXPECT_DOUBLE_EQ(y, 2000 + 50 * std::sin(Pi / 6));
    advance_ball(x, y, s, d, -0.5);
    EXPECT_NEAR(x, 1000, 1e-9);
    EXPECT_NEAR(y, 2000, 1e-9);
    advance_ball(x, y, s, d, 0);
    EXPECT_NEAR(x, 1000, 1e-9);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(d, Pi / 6);
}

TEST(AdvanceBall, NegativeSpeedMovesAgainstTheDirection) {
    double x = 1000, y = 2000, s = -10, d = 0;
    advance_ball(x, y, s, d, 1);
    EXPECT_EQ(x, 990);
    EXPECT_EQ(y, 2000);
}

struct AngleCase {
    const char* name;
    double dx, dy, before, expected;
};

class VectorAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(VectorAngle, GivesTheDirectionOverTheFullCircle) {
    HandTable t;
    const AngleCase& c = GetParam();
    double angle = c.before;
    vector_angle(t.p, c.dx, c.dy, angle);
    EXPECT_DOUBLE_EQ(angle, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VectorAngle,
    testing::Values(AngleCase{"LeftIsPi", -5, 0, 1, Pi}, AngleCase{"ZeroVectorKeepsTheAngle", 0, 0, 0.7, 0.7},
                    AngleCase{"NegativeZeroVectorKeepsTheAngle", -0.0, -0.0, -0.7, -0.7},
                    AngleCase{"DownIsHalfPi", 0, 3, 1, Pi / 2}, AngleCase{"UpIsMinusHalfPi", 0, -3, 1, -Pi / 2},
                    AngleCase{"RightIsZero", 4, 0, 1, 0},
                    AngleCase{"FirstQuadrant", 1, 1, 0, std::atan(1.0)},
                    AngleCase{"UpAndLeftTakesOffPi", -1, -1, 0, std::atan(1.0) - Pi},
                    AngleCase{"DownAndLeftAddsPi", -1, 2, 0, std::atan(-2.0) + Pi},
                    AngleCase{"UpAndRight", 2, -1, 0, std::atan(-0.5)}),
    [](const testing::TestParamInfo<AngleCase>& i) { return std::string(i.param.name); });

// ---- Cushion contacts ------------------------------------------------------

struct CushionFixture : testing::Test {
    HandTable t;
    double t1 = 0;
    std::optional<CushionContact> found;
    void check(double x, double y, double s, double d) { found = check_cushions(t.p, x, y, s, d, t1, 1); }
};

TEST_F(CushionFixture, BallFarFromEveryEdgeTriesNoCushion) {
    check(t.mid_x(), t.mid_y(), 300, 0.4);
    EXPECT_FALSE(found);
}

struct StraightCase {
    const char* name;
    double dx, dy;  // start offset from the cushion line's middle, inside the cloth
    double d;
    int side;
};

class StraightAtCushion : public CushionFixture, public testing::WithParamInterface<StraightCase> {};

TEST_P(StraightAtCushion, FindsTheContactTimeOnTheCushionLine) {
    const StraightCase& c = GetParam();
    double x = t.mid_x(), y = t.mid_y();
    switch (c.side) {
        case 1: y = t.top_line(); break;
        case 2: x = t.right_line(); break;
        case 3: y = t.bottom_line(); break;
        default: x = t.left_line(); break;
    }
    x += c.dx;
    y += c.dy;
    t1 = 0.25;
    check(x, y, 200, c.d);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->side, c.side);
    EXPECT_NEAR(found->t, 0.25 + 0.5, 1e-9);  // 100 twips at 200 a tick
}

INSTANTIATE_TEST_SUITE_P(Cases, StraightAtCushion,
                         testing::Values(StraightCase{"Top", 0, 100, -Pi / 2, 1},
                                         StraightCase{"Right", -100, 0, 0, 2},
                                         StraightCase{"Bottom", 0, -100, Pi / 2, 3},
                                         StraightCase{"Left", 100, 0, Pi, 4}),
                         [](const testing::TestParamInfo<StraightCase>& i) { return std::string(i.param.name); });

TEST_F(CushionFixture, ContactExactlyAtTheEndOfTheWindowIsAccepted) {
    // Half a tick left, 100 twips from the right line at 200 a tick: the
    // contact falls at exactly the window's end, 1.
    t1 = 0.5;
    check(t.right_line() - 100, t.mid_y(), 200, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->side, 2);
    EXPECT_EQ(found->t, 1);
}

TEST_F(CushionFixture, ContactAfterTheWindowIsNotFound) {
    check(t.right_line() - 300, t.mid_y(), 200, 0);
    EXPECT_FALSE(found);
}

TEST_F(CushionFixture, ContactAtTheEndOfTheFirstWindowIsNeverFound) {
    // A reach that ends on the cushion line stays short of the edge inset by
    // the radius alone, so the quick exclusion holds.
    check(t.right_line() - 100, t.mid_y(), 100, 0);
    EXPECT_FALSE(found);
}

TEST_F(CushionFixture, SlowBallPastALineIsLeftAloneUntilItsReachPassesTheInsetEdge) {
    check(t.right_line() + 10, t.mid_y(), 5, 0);
    EXPECT_FALSE(found);
}

// A contact already due is met at once: the tick never goes back behind the
// window's start, past the contacts it has resolved.
TEST_F(CushionFixture, BallPastALineAndMovingTowardsItMeetsItAtTheWindowsStart) {
    t1 = 0.5;
    check(t.right_line() + 10, t.mid_y(), 30, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->side, 2);
    EXPECT_EQ(found->t, 0.5);
}

TEST_F(CushionFixture, BallPastALineMovingNearlyAlongItMeetsItAtTheWindowsStartNotFarBefore) {
    // 3 twips past the top line, heading left a hair upwards: its contact lay
    // 100 ticks before the window.
    t1 = 0.25;
    check(t.mid_x(), t.top_line() - 3, 300, -Pi + 1e-4);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->side, 1);
    EXPECT_EQ(found->t, 0.25);
}

TEST_F(CushionFixture, BallPastALineAndMovingAwayFromItHasNoContactThere) {
    check(t.right_line() + 10, t.mid_y(), 30, Pi);
    EXPECT_FALSE(found);
}

TEST_F(CushionFixture, IntoACornerTheEarlierCushionInOrderWinsWhenInTheWindow) {
    // Heading up and right: the right line is 50 away, the top line 150; both
    // fall inside the tick, and top is tried first.
    check(t.right_line() - 50, t.top_line() + 150, 400, -Pi / 4);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->side, 1);
    EXPECT_NEAR(found->t, 150 / (400 * std::sin(Pi / 4)), 1e-9);
}

TEST_F(CushionFixture, DirectionPiCountsAsVerySlightlyUpwards) {
    // Leaving the right cushion at Pi the ball crosses to the left cushion:
    // the top is tried (sin Pi < 0) but lies far beyond the window.
    EXPECT_LT(std::sin(Pi), 0);
    const double x = t.right_line();
    check(x, t.top_line() + 100, 20000, Pi);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->side, 4);
    EXPECT_NEAR(found->t, (x - t.left_line()) / 20000, 1e-9);
}

TEST_F(CushionFixture, DirectionHalfPiIsNeverTriedAgainstTheRightCushion) {
    EXPECT_LT(std::cos(Pi / 2), 0);
    check(t.right_line() + 10, t.mid_y(), 100, Pi / 2);
    EXPECT_FALSE(found);
}

// ---- Cloth friction ----------------------------------------------------------

struct FrictionFixture : testing::Test {
    HandTable t;
    double s = 0, d = 0, sx = 0, sy = 0, sz = 0;
    void tick() { apply_cloth_friction(t.p, s, d, sx, sy, sz); }
    double slide() const { return std::hypot(sx - s * std::cos(d), sy - s * std::sin(d)); }
};

TEST_F(FrictionFixture, AStruckBallSlidesThenRollsWithinAFewTicks) {
    s = 1000;
    double before = slide();
    EXPECT_EQ(before, 1000);
    int ticks = 0;
    // While the sliding vector is longer than 250 it shortens by 250 a tick,
    // then scaled with the speed; the spin grows by 200 and the speed loses 50.
    while (before > 250) {
        const double s0 = s, sx0 = sx;
        tick();
        ++ticks;
        const double drag = 6 + 0.00002 * (s0 - 50) * (s0 - 50);
        EXPECT_NEAR(s, s0 - 50 - drag, 1e-4);
        const double f = s / (s0 - 50);
        EXPECT_NEAR(sx, (sx0 + 200) * f, 1e-4);
        EXPECT_NEAR(slide(), (before - 250) * f, 1e-4);
        before = slide();
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(before, 25);
    tick();  // 250 or shorter: the sliding vector vanishes, the ball rolls
    EXPECT_NEAR(slide(), 0, 1e-9);
    EXPECT_GT(s, 0);
    EXPECT_EQ(d, 0);
}

// A ball moving along x with spin `sx` about the same axis slides by sx - s.
struct SlideCase {
    const char* name;
    double s, sx;
    bool corrected;  // the sliding vector is taken off at once, else left to shrink with the speed
};

class SlidingThreshold : public FrictionFixture, public testing::WithParamInterface<SlideCase> {};

TEST_P(SlidingThreshold, ShortSlidingVectorsVanishInOneTickAndTinyOnesStay) {
    const SlideCase& c = GetParam();
    s = c.s;
    sx = c.sx;
    tick();
    // The velocity takes a fifth of a corrected sliding vector; rolling
    // resistance, in single precision, then slows the ball and scales its spin.
    const double v = c.corrected ? c.s + 0.2 * (c.sx - c.s) : c.s;
    const double a = double(float(-6 - 0.00002 * (v * v)));
    const double f = 1 - std::abs(a) / v;
    EXPECT_NEAR(s, v + a, 1e-9);
    EXPECT_EQ(d, 0);
    if (c.corrected) {
        EXPECT_NEAR(slide(), 0, 1e-9);
    } else {
        EXPECT_DOUBLE_EQ(sx, c.sx * f);
        EXPECT_NEAR(slide(), std::abs(c.sx - c.s) * f, 1e-9);  // shrinks with the speed only
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlidingThreshold,
                         testing::Values(SlideCase{"OfExactly250VanishesInOneTick", 1000, 750, true},
                                         SlideCase{"OfExactly25IsCorrected", 100, 75, true},
                                         SlideCase{"ShorterThan25IsNeverCorrected", 100, 80, false}),
                         [](const testing::TestParamInfo<SlideCase>& i) { return std::string(i.param.name); });

TEST_F(FrictionFixture, SpinAcrossThePathBendsIt) {
    s = 500;
    sy = 300;
    tick();
    EXPECT_GT(d, 0);
    EXPECT_LT(d, Pi / 2);
}

TEST_F(FrictionFixture, BallAtOrBelowRolldragStopsWithItsSpinsButKeepsScaledSideSpin) {
    s = 5.3;
    sx = 5.3;  // rolling cleanly
    sz = 40;
    tick();
    EXPECT_EQ(s, 0);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    // The single-precision deceleration leaves a sliver of the scale factor.
    EXPECT_NEAR(sz, 40 * (1 - std::abs(double(float(-5.3))) / 5.3), 1e-12);
    EXPECT_NE(sz, 0);
}

// A ball rolling cleanly at Pi / 4 stops by the stop rule only when both
// components of its velocity are under rolldrag, 6, though its speed is above it.
struct DiagonalCase {
    const char* name;
    double s;
    bool stops;
};

class DiagonalRoll : public FrictionFixture, public testing::WithParamInterface<DiagonalCase> {};

TEST_P(DiagonalRoll, StopsOnlyWithBothComponentsUnderRolldrag) {
    const DiagonalCase& c = GetParam();
    s = c.s;
    d = Pi / 4;
    sx = s * std::cos(d);
    sy = s * std::sin(d);
    tick();
    if (c.stops) {
        EXPECT_EQ(s, 0);
        EXPECT_EQ(sx, 0);
        EXPECT_EQ(sy, 0);
    } else {
        EXPECT_NEAR(s, c.s + double(float(-6 - 0.00002 * (c.s * c.s))), 1e-9);  // rolling resistance alone
        EXPECT_GT(s, 2);
        EXPECT_NEAR(slide(), 0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagonalRoll,
                         testing::Values(DiagonalCase{"BothComponentsJustUnderRolldragStops", 8.4, true},
                                         DiagonalCase{"BothComponentsJustOverRolldragKeepsRolling", 8.6, false}),
                         [](const testing::TestParamInfo<DiagonalCase>& i) { return std::string(i.param.name); });

TEST_F(FrictionFixture, SpeedJustAboveRolldragAlongAnAxisDipsBelowZeroThenStops) {
    s = 6.0001;
    sx = 6.0001;
    tick();
    EXPECT_LT(s, 0);  // the stop rule does not apply: one component is not under 6
    EXPECT_GT(s, -0.001);
    tick();
    EXPECT_EQ(s, 0);
    EXPECT_EQ(sx, 0);
}

TEST_F(FrictionFixture, SlidingThatCancelsTheVelocityStopsTheBallWithoutNaN) {
    s = 10;
    sx = -40;  // sliding vector -50: the velocity takes a fifth of it and becomes 0
    sz = 12;
    tick();
    EXPECT_EQ(s, 0);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(sz, 12);
}

}  // namespace
}  // namespace qm
