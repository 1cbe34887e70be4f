#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/markers.h"
#include "hand_window.h"
#include "table/pocketing.h"
#include "table_fixture.h"

namespace qm {
namespace {

constexpr double Pi = HandTable::Pi;
constexpr double L = HandTable::L, T = HandTable::T, W = HandTable::W, H = HandTable::H;

// A ball on the cushion line of `side`, at `along` (x on the long cushions,
// y on the short ones), heading into that cushion with a little slant.
struct Contact {
    HandTable t;
    double x = 0, y = 0, s = 200, d = 0, sz = 0;
    int side = 0;
    int sink = -1;  // the pocket check_pockets returns
    void at(int side_, double along, double dir) {
        side = side_;
        d = dir;
        switch (side) {
            case 1: x = along, y = t.top_line(); break;
            case 2: x = t.right_line(), y = along; break;
            case 3: x = along, y = t.bottom_line(); break;
            default: x = t.left_line(), y = along; break;
        }
    }
    void check() { sink = check_pockets(t.p, x, y, s, d, sz, side); }
};

// Directions into each cushion, slanted so that the mouth test alone decides.
constexpr double into[] = {0, -Pi / 3, Pi / 6, Pi / 3, Pi - 0.2};

struct MouthCase {
    const char* name;
    int side;
    double along;  // offset added to the named limit below
    const char* limit;
    int pocket;  // 0: rebound
};

class PocketMouth : public testing::TestWithParam<MouthCase> {};

TEST_P(PocketMouth, DropsOnlyStrictlyInsideAMouth) {
    const MouthCase& c = GetParam();
    Contact k;
    const std::string lim = c.limit;
    const double base = lim == "p1"   ? k.t.p.p1
                        : lim == "p2" ? k.t.p.p2
                        : lim == "p3" ? k.t.p.p3
                        : lim == "p4" ? k.t.p.p4
                        : lim == "p5" ? k.t.p.p5
                                      : k.t.p.p6;
    k.at(c.side, base + c.along, into[c.side]);
    k.check();
    EXPECT_EQ(k.sink, c.pocket);
    if (c.pocket == 0) {
        EXPECT_EQ(k.s, 200);  // a rebound turns the ball, it does not slow it
    } else {
        EXPECT_EQ(k.s, 0);
        const double px = (c.pocket == 1 || c.pocket == 6) ? L : (c.pocket == 2 || c.pocket == 5) ? L + W / 2 : L + W;
        const double py = c.pocket <= 3 ? T : T + H;
        EXPECT_EQ(k.x, px);
        EXPECT_EQ(k.y, py);
        EXPECT_EQ(k.d, into[c.side]);  // direction kept
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PocketMouth,
    testing::Values(MouthCase{"TopAtP1Rebounds", 1, 0, "p1", 0}, MouthCase{"TopInsideP1DropsTopLeft", 1, -0.01, "p1", 1},
                    MouthCase{"TopAtP2Rebounds", 1, 0, "p2", 0},
                    MouthCase{"TopInsideP2DropsTopMiddle", 1, 0.01, "p2", 2},
                    MouthCase{"TopAtP3Rebounds", 1, 0, "p3", 0},
                    MouthCase{"TopInsideP3DropsTopMiddle", 1, -0.01, "p3", 2},
                    MouthCase{"TopAtP4Rebounds", 1, 0, "p4", 0},
                    MouthCase{"TopInsideP4DropsTopRight", 1, 0.01, "p4", 3},
                    MouthCase{"TopBetweenMouthsRebounds", 1, 1000, "p1", 0},
                    MouthCase{"RightAtP5Rebounds", 2, 0, "p5", 0},
                    MouthCase{"RightInsideP5DropsTopRight", 2, -0.01, "p5", 3},
                    MouthCase{"RightInsideP6DropsBottomRight", 2, 0.01, "p6", 4},
                    MouthCase{"RightAtP6Rebounds", 2, 0, "p6", 0},
                    MouthCase{"BottomInsideP1DropsBottomLeft", 3, -0.01, "p1", 6},
                    MouthCase{"BottomInsideP2DropsBottomMiddle", 3, 0.01, "p2", 5},
                    MouthCase{"BottomInsideP4DropsBottomRight", 3, 0.01, "p4", 4},
                    MouthCase{"BottomAtP4Rebounds", 3, 0, "p4", 0},
                    MouthCase{"LeftInsideP5DropsTopLeft", 4, -0.01, "p5", 1},
                    MouthCase{"LeftInsideP6DropsBottomLeft", 4, 0.01, "p6", 6},
                    MouthCase{"LeftMiddleRebounds", 4, 1000, "p5", 0},
                    // The middle pockets open on the long cushions only.
                    MouthCase{"RightAtTheMiddleOfTheShortCushionRebounds", 2, 2000, "p5", 0}),
    [](const testing::TestParamInfo<MouthCase>& i) { return std::string(i.param.name); });

struct ReboundCase {
    const char* name;
    int side;
    double vx, vy, w;  // velocity and side spin before
    double vx_after, vy_after, w_after;
};

class CushionRebound : public testing::TestWithParam<ReboundCase> {};

TEST_P(CushionRebound, TurnsSideSpinIntoAngleWithoutSlowingTheBall) {
    const ReboundCase& c = GetParam();
    Contact k;
    const double along = (c.side == 1 || c.side == 3) ? L + W / 4 : T + H / 2;
    k.at(c.side, along, std::atan2(c.vy, c.vx));
    k.s = std::hypot(c.vx, c.vy);
    k.sz = c.w;
    k.check();
    EXPECT_EQ(k.sink, 0);
    EXPECT_NEAR(k.sz, c.w_after, 1e-9);
    const double s_after = std::hypot(c.vx_after, c.vy_after);
    EXPECT_DOUBLE_EQ(k.s, std::hypot(c.vx, c.vy));  // speed kept
    EXPECT_NEAR(std::cos(k.d), c.vx_after / s_after, 1e-9);
    EXPECT_NEAR(std::sin(k.d), c.vy_after / s_after, 1e-9);
    EXPECT_LE(std::abs(k.d), Pi);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CushionRebound,
    testing::Values(
        // Straight on with no side spin: straight back along the same line.
        ReboundCase{"StraightIntoTheTop", 1, 0, -200, 0, 0, 150, 0},
        ReboundCase{"StraightIntoTheRight", 2, 200, 0, 0, -150, 0, 0},
        ReboundCase{"StraightIntoTheBottom", 3, 0, 200, 0, 0, -150, 0},
        ReboundCase{"StraightIntoTheLeft", 4, -200, 0, 0, 150, 0, 0},
        // Side spin 60 straight into the top gives t = 7.5 and spin 7.5; into
        // the bottom t = -7.5 and spin 7.5.
        ReboundCase{"SideSpinOnTheTop", 1, 0, -200, 60, 7.5, 150, 7.5},
        ReboundCase{"SideSpinOnTheBottom", 3, 0, 200, 60, -7.5, -150, 7.5},
        ReboundCase{"SideSpinOnTheRight", 2, 200, 0, 60, -150, 7.5, 7.5},
        ReboundCase{"SideSpinOnTheLeft", 4, -200, 0, 60, 150, -7.5, 7.5},
        // Running along the cushion without spin: t keeps 7/8 of itself.
        ReboundCase{"SlantedIntoTheTop", 1, 120, -160, 0, 105, 120, 105}),
    [](const testing::TestParamInfo<ReboundCase>& i) { return std::string(i.param.name); });

TEST(CushionRebound, DropKeepsSideSpin) {
    Contact k;
    k.at(1, L + 300, -Pi / 2);
    k.sz = 33;
    k.check();
    EXPECT_EQ(k.sink, 1);
    EXPECT_EQ(k.sz, 33);
}

TEST(CushionRebound, DirectionStaysWithinPi) {
    // Straight back from the right cushion comes out as exactly Pi.
    Contact k;
    k.at(2, T + H / 2, 0);
    k.check();
    EXPECT_EQ(k.d, Pi);
}

// ---- Markers -------------------------------------------------------------------------

struct Markers : testing::Test {
    Markers() {
        // The second spots as the layout places them, at whole and fractional twips.
        p().ui.redball11.move(614.4, 344.4);
        p().ui.redball31.move(14745.6, 614.4);
        p().ui.redball1.move(344.4, 614.4);
        for (Image* i : {&p().ui.redball1, &p().ui.redball11, &p().ui.redball31, &p().ui.qballdown}) i->hide();
    }
    Pool& p() { return t.p; }
    HandWindow t;
};

TEST_F(Markers, SunkCueBallMarkerGoesToTheSecondSpotInWholeTwipsAndStaysHidden) {
    mark_cueball_pocket(p().ui, 3);
    EXPECT_EQ(p().ui.qballdown.left(), 14746);
    EXPECT_EQ(p().ui.qballdown.top(), 614);
    EXPECT_FALSE(p().ui.qballdown.visible());
    mark_cueball_pocket(p().ui, 7);  // no such pocket: nothing moves
    EXPECT_EQ(p().ui.qballdown.left(), 14746);
}

TEST_F(Markers, TwoRedsInOnePocketShowBothSpotsInTurn) {
    double x = 1, y = 1, s = 50;
    pocket_object_ball(p().ui, x, y, s, 1);
    EXPECT_EQ(x, -100);
    EXPECT_EQ(y, -100);
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(p().ui.redball1.visible());
    EXPECT_FALSE(p().ui.redball11.visible());
    pocket_object_ball(p().ui, x, y, s, 1);
    EXPECT_TRUE(p().ui.redball1.visible());
    EXPECT_TRUE(p().ui.redball11.visible());
}

}  // namespace
}  // namespace qm
