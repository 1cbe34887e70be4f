// Pocket sizes and places, the fills that shape their mouths, the mouth
// limits the pocket test reads, and the corner lines.
#include <gtest/gtest.h>

#include "fixture.h"
#include "flow/layout.h"

namespace qm {
namespace {

// The tests set the pocket slider, let the layout run, and read back shapes and limits in twips.
// Expected places come from the cloth's own rectangle, read live, so the tests hold wherever the
// cloth lies. Tests that check the limits in p.table after set_value call drawpockets themselves,
// since the limits depend on the ball radius as well as the slider. The last test leaves that call
// out, because moving the slider as a player does must be enough.
constexpr double kEps = 1e-9;

// Compares field by field, so a failure names the edge that is off. The tolerance absorbs rounding
// from sums such as TL() + TW() / 2 - s / 2.
void expect_near(const RectF& a, const RectF& b) {
    EXPECT_NEAR(a.left, b.left, kEps);
    EXPECT_NEAR(a.top, b.top, kEps);
    EXPECT_NEAR(a.width, b.width, kEps);
    EXPECT_NEAR(a.height, b.height, kEps);
}

// A game started on a 1024 x 768 screen, before its first rack.
struct Table1024 : ::testing::Test {
    double TL() const { return p.ui.Table.left(); }
    double TT() const { return p.ui.Table.top(); }
    double TW() const { return p.ui.Table.width(); }
    double TH() const { return p.ui.Table.height(); }

    StartedGame g;
    // Refers into g, so g must stay declared above it: members are initialised in order of
    // declaration.
    Pool& p = g.p;
};

// A slider value and the two whole diameters it must give. The corner pocket takes the slider
// value as it is.
struct Diameters {
    int slider;
    int corner, side;
};

TEST_F(Table1024, MiddlePocketsAreThreeQuartersOfTheCornersRoundedHalfToEven) {
    const Diameters rows[] = {
        {1192, 1192, 894},
        {1190, 1190, 892},  // 892.5 goes to the even number
        {1194, 1194, 896},  // 895.5 goes to the even number
        {1485, 1485, 1114}, // 1113.75
        {900, 900, 675},
    };
    for (const Diameters& r : rows) {
        SCOPED_TRACE(r.slider);
        p.ui.pocket_maker.set_value(r.slider);
        drawpockets(p.ui, p.table);
        EXPECT_EQ(int(p.table.cornerpocketdiameter), r.corner);
        EXPECT_EQ(int(p.table.sidepocketdiameter), r.side);
        EXPECT_EQ(p.ui.topleftpocket.width(), r.corner);
        EXPECT_EQ(p.ui.lowerrightpocket.height(), r.corner);
        EXPECT_EQ(p.ui.topmiddlepocket.width(), r.side);
        EXPECT_EQ(p.ui.lowermiddlepocket.height(), r.side);
    }
}

TEST_F(Table1024, PocketCentresLieOnTheClothCornersAndLongEdgeMiddlesAtEverySize) {
    // The odd sizes matter: at 1193 the corner radius is 596.5, so a left edge cut to whole twips
    // would move the centre by half a twip.
    for (int v : {900, 1001, 1192, 1193, 1485}) {
        SCOPED_TRACE(v);
        p.ui.pocket_maker.set_value(v);
        struct Centre {
            const Shape& s;
            double x, y;
        };
        const Centre centres[] = {
            {p.ui.topleftpocket, TL(), TT()},
            {p.ui.topmiddlepocket, TL() + TW() / 2, TT()},
            {p.ui.toprightpocket, TL() + TW(), TT()},
            {p.ui.lowerrightpocket, TL() + TW(), TT() + TH()},
            {p.ui.lowermiddlepocket, TL() + TW() / 2, TT() + TH()},
            {p.ui.lowerleftpocket, TL(), TT() + TH()},
        };
        for (const Centre& c : centres) {
            SCOPED_TRACE(c.s.name());
            EXPECT_NEAR(c.s.left() + c.s.width() / 2, c.x, kEps);
            EXPECT_NEAR(c.s.top() + c.s.height() / 2, c.y, kEps);
        }
    }
}

TEST_F(Table1024, MouthLimitsAreAQuarterBallRadiusInsideThePocketCircles) {
    // Set before drawpockets, which works the limits out from it: 1192 / 2 - 172.5 / 4 = 596 -
    // 43.125 = 552.875 twips from the cloth edge.
    p.table.ballradius = 172.5;
    p.ui.pocket_maker.set_value(1192);
    drawpockets(p.ui, p.table);
    EXPECT_NEAR(p.table.p1 - TL(), 552.875, kEps);
    EXPECT_NEAR(p.table.p5 - TT(), 552.875, kEps);
    // A middle pocket is 894 wide, so its mouth reaches 447 - 43.125 = 403.875 twips to each side
    // of the cloth's middle.
    EXPECT_NEAR(p.table.p2, TL() + TW() / 2 - 447 + 43.125, kEps);
    EXPECT_NEAR(p.table.p3, TL() + TW() / 2 + 447 - 43.125, kEps);
    EXPECT_NEAR(TL() + TW() - p.table.p4, 552.875, kEps);
    EXPECT_NEAR(TT() + TH() - p.table.p6, 552.875, kEps);
}

TEST_F(Table1024, FillsAreInsetOnTheLeftAndTopAndFlushOnTheRightAndBottom) {
    p.ui.pocket_maker.set_value(1192);
    const double c = 1192, s = 894;
    expect_near(p.ui.topleftfill.rect(), RectF{TL() + 20, TT() + 20, c, c});
    expect_near(p.ui.toprightfill.rect(), RectF{TL() + TW() - c, TT() + 20, c, c});
    expect_near(p.ui.lowerleftfill.rect(), RectF{TL() + 20, TT() + TH() - c, c, c});
    expect_near(p.ui.lowerrightfill.rect(), RectF{TL() + TW() - c, TT() + TH() - c, c, c});
    // The middle fills start at the pocket's left edge but are 20 twips wider, so they end at the
    // middle + 467, past the circle's edge at + 447.
    expect_near(p.ui.topmiddlefill.rect(), RectF{TL() + TW() / 2 - s / 2, TT() + 20, s + 20, s});
    expect_near(p.ui.lowermiddlefill.rect(), RectF{TL() + TW() / 2 - s / 2, TT() + TH() - s, s + 20, s});
    // The fills stand in front of the pockets, the pockets in front of the cloth.
    EXPECT_LT(p.ui.Table.stack(), p.ui.topleftpocket.stack());
    EXPECT_LT(p.ui.topleftpocket.stack(), p.ui.topleftfill.stack());
    EXPECT_LT(p.ui.lowermiddlepocket.stack(), p.ui.lowermiddlefill.stack());
    EXPECT_LT(p.ui.topmiddlepocket.stack(), p.ui.topmiddlefill.stack());
}

TEST_F(Table1024, CornerLinesSpanTheHalfPocketSquareInEachClothCorner) {
    p.ui.pocket_maker.set_value(1192);
    // Half of the 1192 corner diameter, which makes each square reach from the cloth corner to the
    // pocket's rim.
    const double h = 596;
    expect_near(p.ui.cornerline1.rect(), RectF{TL(), TT(), h, h});
    expect_near(p.ui.cornerline3.rect(), RectF{TL() + TW() - h, TT(), h, h});
    expect_near(p.ui.cornerline4.rect(), RectF{TL() + TW() - h, TT() + TH() - h, h, h});
    expect_near(p.ui.cornerline6.rect(), RectF{TL(), TT() + TH() - h, h, h});
    // Each runs from the vertical cloth edge to the horizontal one.
    EXPECT_EQ(p.ui.cornerline4.x1(), TL() + TW());
    EXPECT_EQ(p.ui.cornerline4.y2(), TT() + TH());
    for (const Line* l : {&p.ui.cornerline1, &p.ui.cornerline3, &p.ui.cornerline4, &p.ui.cornerline6}) EXPECT_FALSE(l->visible());
}

TEST_F(Table1024, FlashingACornerLineRemovesPaintingInThatCornerOnly) {
    p.ui.pocket_maker.set_value(1192);
    p.ui.window.clear_painting();  // what start-up painted
    p.ui.window.set_fill({200, 0, 0});
    // The centre is 100 twips in from both edges, well inside the 596 twip square that cornerline1
    // spans.
    p.ui.window.circle(TL() + 100, TT() + 100, 150, {160, 0, 0});          // in the top-left corner square
    p.ui.window.circle(TL() + TW() / 2, TT() + TH() / 2, 150, {160, 0, 0}); // mid-table
    p.ui.cornerline1.show();
    p.ui.cornerline1.hide();
    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(p.ui.window.intact_circles().size(), 1u);
    EXPECT_EQ(p.ui.window.intact_circles()[0].x, TL() + TW() / 2);
}

TEST_F(Table1024, MovingThePocketSliderRedrawsThePocketsAtOnce) {
    p.table.ballradius = 195;
    p.ui.pocket_maker.show();
    p.ui.pocket_maker.user_set(1392);
    EXPECT_EQ(int(p.table.cornerpocketdiameter), 1392);
    EXPECT_EQ(p.ui.topleftpocket.width(), 1392);
    // Radius 1392 / 2 = 696, less a quarter of the ball radius, 195 / 4 = 48.75.
    EXPECT_NEAR(p.table.p1, TL() + 696 - 48.75, kEps);

    // The size is checked after the release only, so this does not settle whether the pockets also
    // follow during the drag.
    p.ui.pocket_maker.user_drag(1200);
    p.ui.pocket_maker.user_release();
    EXPECT_EQ(int(p.table.cornerpocketdiameter), 1200);
}

}  // namespace
}  // namespace qm
