/*
 * Checks the rules that keep pictures and balls on the cloth and repaint its corners, each against
 * the hand-laid table instead of a laid-out screen. The first two groups pass plain numbers by
 * reference and read back what the call left in them. The corner tests need a whole window,
 * because their result shows only in its painted circles, line visibility and repaint count. Most
 * cases sit on a boundary or just beside it, so a changed comparison or margin fails under its own
 * name.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/layout.h"
#include "hand_window.h"
#include "table/limits.h"
#include "table_fixture.h"

namespace qm {
namespace {

constexpr double L = HandTable::L, T = HandTable::T, W = HandTable::W, H = HandTable::H;
constexpr double side = 390;  // the picture's width

struct LimitCase {
    const char* name;
    double left, top, left_after, top_after;
};

class TableLimits : public testing::TestWithParam<LimitCase> {};

// The parameters are const, so the position is copied into locals that table_limits can overwrite.
TEST_P(TableLimits, PullsASquarePictureBackInsideTheCloth) {
    HandTable t;
    const LimitCase& c = GetParam();
    double left = c.left, top = c.top;
    table_limits(t.p, left, top, side);
    EXPECT_DOUBLE_EQ(left, c.left_after);
    EXPECT_DOUBLE_EQ(top, c.top_after);
}

constexpr double mid_l = L + 3000, mid_t = T + 2000;
// The far limits hold the picture's left and top, so they take off its width as well as the ten
// twips: 390 + 10 puts max_l at L + W - 400.
constexpr double max_l = L + W - side - 10, max_t = T + H - side - 10;

// The two sides differ. On the left and top only a position outside the cloth is moved, so L + 5
// stays although L - 1 lands on L + 10. On the right and bottom the ten-twip margin is itself the
// limit, so max_l + 1 already goes back to max_l. Each axis is corrected by itself, as the far
// corner case shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLimits,
    testing::Values(LimitCase{"InsideStaysPut", mid_l, mid_t, mid_l, mid_t},
                    LimitCase{"JustLeftOfTheClothGoesTenInside", L - 1, mid_t, L + 10, mid_t},
                    LimitCase{"OnTheLeftEdgeStays", L, mid_t, L, mid_t},
                    LimitCase{"WithinTenOfTheLeftEdgeStays", L + 5, mid_t, L + 5, mid_t},
                    LimitCase{"PastTheRightLimitGoesToIt", max_l + 1, mid_t, max_l, mid_t},
                    LimitCase{"OnTheRightLimitStays", max_l, mid_t, max_l, mid_t},
                    LimitCase{"AboveTheClothGoesTenInside", mid_l, T - 1, mid_l, T + 10},
                    LimitCase{"OnTheTopEdgeStays", mid_l, T, mid_l, T},
                    LimitCase{"WithinTenOfTheTopStays", mid_l, T + 5, mid_l, T + 5},
                    LimitCase{"PastTheBottomLimitGoesToIt", mid_l, max_t + 1, mid_l, max_t},
                    LimitCase{"FarOutsideACornerComesBackToIt", -5000, 99999, L + 10, max_t}),
    [](const testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

struct OffCase {
    const char* name;
    double x, y;
    // True when a flag that starts at 1 is still 1 after the call.
    bool on_after;
};

class BallOffTable : public testing::TestWithParam<OffCase> {};

TEST_P(BallOffTable, ClearsTheFlagOnlyForACentreOutsideTheCloth) {
    HandTable t;
    const OffCase& c = GetParam();
    double flag = 1;
    ballofftable(t.p, c.x, c.y, flag);
    EXPECT_EQ(flag, c.on_after ? 1 : 0);
    double off = 0;
    ballofftable(t.p, c.x, c.y, off);
    EXPECT_EQ(off, 0);  // never raised again
}

// The edges belong to the cloth: x = L + W keeps the flag, and 0.001 more clears it.
INSTANTIATE_TEST_SUITE_P(Cases, BallOffTable,
                         testing::Values(OffCase{"Inside", L + 100, T + 100, true},
                                         OffCase{"OnTheLeftEdge", L, T + 100, true},
                                         OffCase{"OnTheRightEdge", L + W, T + 100, true},
                                         OffCase{"OnTheTopEdge", L + 100, T, true},
                                         OffCase{"OnTheBottomCorner", L + W, T + H, true},
                                         OffCase{"JustLeft", L - 0.001, T + 100, false},
                                         OffCase{"JustRight", L + W + 0.001, T + 100, false},
                                         OffCase{"JustAbove", L + 100, T - 0.001, false},
                                         OffCase{"JustBelow", L + 100, T + H + 0.001, false},
                                         OffCase{"SunkBallFarRight", 2 * 15360.0, -100, false}),
                         [](const testing::TestParamInfo<OffCase>& i) { return std::string(i.param.name); });

// Corner repair: the corner lines span the squares of half a pocket in the
// cloth's corners, as the pocket drawing places them.
struct Corners : testing::Test {
    Corners() {
        // Half of 1192 is 596, so each line is the diagonal of a 596-twip square in its corner.
        const double c = 1192;
        t.p.ui.cornerline1.set_points(L, T + c / 2, L + c / 2, T);
        t.p.ui.cornerline3.set_points(L + W, T + c / 2, L + W - c / 2, T);
        t.p.ui.cornerline4.set_points(L + W, T + H - c / 2, L + W - c / 2, T + H);
        t.p.ui.cornerline6.set_points(L, T + H - c / 2, L + c / 2, T + H);
        // The lines start hidden, so a repair has to show each one and hide it again; the repaint
        // count below relies on that.
        for (Line* l : {&t.p.ui.cornerline1, &t.p.ui.cornerline3, &t.p.ui.cornerline4, &t.p.ui.cornerline6}) l->hide();
    }
    HandWindow t;
};

TEST_F(Corners, FixCornersWipesPaintingInEveryCornerSquareAndLeavesTheLinesHidden) {
    Window& w = t.p.ui.window;
    // A centre 100 twips from both edges lies well within the 596-twip corner square.
    w.circle(L + 100, T + 100, 185, {0, 192, 0});          // over the top-left mouth
    w.circle(L + W - 100, T + H - 100, 185, {0, 192, 0});  // bottom-right
    w.circle(L + W / 2, T + H / 2, 185, {0, 192, 0});      // the middle of the cloth
    fix_corners(t.p.ui);
    // An assertion that ends the test here, since the next check reads the first element.
    ASSERT_EQ(w.intact_circles().size(), 1u);
    EXPECT_EQ(w.intact_circles()[0].x, L + W / 2);
    for (Line* l : {&t.p.ui.cornerline1, &t.p.ui.cornerline3, &t.p.ui.cornerline4, &t.p.ui.cornerline6})
        EXPECT_FALSE(l->visible()) << l->name();
}

struct CornerCase {
    const char* name;
    double xo1, yo1;
    // Full passes over all four corners, not the number of corners touched.
    int repairs;
};

// Corners is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class QInCorner : public Corners, public testing::WithParamInterface<CornerCase> {};

TEST_P(QInCorner, RepairsAllCornersWhenTheCueBallWasLastPaintedNearOne) {
    const CornerCase& c = GetParam();
    t.p.table.xo1 = c.xo1;
    t.p.table.yo1 = c.yo1;
    // Taken after the fixture has placed and hidden its lines, so only repaints made by
    // q_in_corner are counted.
    const auto before = t.p.ui.window.repaints();
    q_in_corner(t.p.ui, t.p.table);
    // Each repair shows and hides four lines: eight repainted squares.
    EXPECT_EQ(t.p.ui.window.repaints() - before, 8u * c.repairs);
}

constexpr double bd = 390;
// Nearness needs both axes at once and is strict: 100 twips from two edges repairs, while exactly
// 390 on either axis, or closeness to one cushion alone, does not.
INSTANTIATE_TEST_SUITE_P(Cases, QInCorner,
                         testing::Values(CornerCase{"TopLeft", L + 100, T + 100, 1},
                                         CornerCase{"TopRight", L + W - 100, T + 100, 1},
                                         CornerCase{"BottomLeft", L + 100, T + H - 100, 1},
                                         CornerCase{"BottomRight", L + W - 100, T + H - 100, 1},
                                         CornerCase{"ExactlyOneDiameterInIsNotNear", L + bd, T + 100, 0},
                                         CornerCase{"ExactlyOneDiameterDownIsNotNear", L + 100, T + bd, 0},
                                         CornerCase{"NearTheLeftCushionOnly", L + 100, T + H / 2, 0},
                                         CornerCase{"MiddleOfTheCloth", L + W / 2, T + H / 2, 0},
                                         CornerCase{"TopMiddlePocketIsNotGuarded", L + W / 2, T + 100, 0}),
                         [](const testing::TestParamInfo<CornerCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qm
