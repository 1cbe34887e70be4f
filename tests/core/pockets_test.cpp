// Pocket sizes and places, the fills that shape their mouths, the mouth
// limits the pocket test reads, and the corner lines.
#include <gtest/gtest.h>

#include "fixture.h"
#include "flow/layout.h"

namespace qm {
namespace {

constexpr double kEps = 1e-9;

void expect_near(const RectF& a, const RectF& b) {
    EXPECT_NEAR(a.left, b.left, kEps);
    EXPECT_NEAR(a.top, b.top, kEps);
    EXPECT_NEAR(a.width, b.width, kEps);
    EXPECT_NEAR(a.height, b.height, kEps);
}

// A game started on a 1024 x 768 screen, before its first rack.
struct Table1024 : ::testing::Test {
    double TL() const { return p.Table.left(); }
    double TT() const { return p.Table.top(); }
    double TW() const { return p.Table.width(); }
    double TH() const { return p.Table.height(); }

    StartedGame g;
    Pool& p = g.p;
};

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
        p.pocket_maker.set_value(r.slider);
        drawpockets(p);
        EXPECT_EQ(int(p.cornerpocketdiameter), r.corner);
        EXPECT_EQ(int(p.sidepocketdiameter), r.side);
        EXPECT_EQ(p.topleftpocket.width(), r.corner);
        EXPECT_EQ(p.lowerrightpocket.height(), r.corner);
        EXPECT_EQ(p.topmiddlepocket.width(), r.side);
        EXPECT_EQ(p.lowermiddlepocket.height(), r.side);
    }
}

TEST_F(Table1024, PocketCentresLieOnTheClothCornersAndLongEdgeMiddlesAtEverySize) {
    for (int v : {900, 1001, 1192, 1193, 1485}) {
        SCOPED_TRACE(v);
        p.pocket_maker.set_value(v);
        struct Centre {
            const Shape& s;
            double x, y;
        };
        const Centre centres[] = {
            {p.topleftpocket, TL(), TT()},
            {p.topmiddlepocket, TL() + TW() / 2, TT()},
            {p.toprightpocket, TL() + TW(), TT()},
            {p.lowerrightpocket, TL() + TW(), TT() + TH()},
            {p.lowermiddlepocket, TL() + TW() / 2, TT() + TH()},
            {p.lowerleftpocket, TL(), TT() + TH()},
        };
        for (const Centre& c : centres) {
            SCOPED_TRACE(c.s.name());
            EXPECT_NEAR(c.s.left() + c.s.width() / 2, c.x, kEps);
            EXPECT_NEAR(c.s.top() + c.s.height() / 2, c.y, kEps);
        }
    }
}

TEST_F(Table1024, MouthLimitsAreAQuarterBallRadiusInsideThePocketCircles) {
    p.ballradius = 172.5;
    p.pocket_maker.set_value(1192);
    drawpockets(p);
    EXPECT_NEAR(p.p1 - TL(), 552.875, kEps);
    EXPECT_NEAR(p.p5 - TT(), 552.875, kEps);
    EXPECT_NEAR(p.p2, TL() + TW() / 2 - 447 + 43.125, kEps);
    EXPECT_NEAR(p.p3, TL() + TW() / 2 + 447 - 43.125, kEps);
    EXPECT_NEAR(TL() + TW() - p.p4, 552.875, kEps);
    EXPECT_NEAR(TT() + TH() - p.p6, 552.875, kEps);
}

TEST_F(Table1024, FillsAreInsetOnTheLeftAndTopAndFlushOnTheRightAndBottom) {
    p.pocket_maker.set_value(1192);
    const double c = 1192, s = 894;
    expect_near(p.topleftfill.rect(), RectF{TL() + 20, TT() + 20, c, c});
    expect_near(p.toprightfill.rect(), RectF{TL() + TW() - c, TT() + 20, c, c});
    expect_near(p.lowerleftfill.rect(), RectF{TL() + 20, TT() + TH() - c, c, c});
    expect_near(p.lowerrightfill.rect(), RectF{TL() + TW() - c, TT() + TH() - c, c, c});
    expect_near(p.topmiddlefill.rect(), RectF{TL() + TW() / 2 - s / 2, TT() + 20, s + 20, s});
    expect_near(p.lowermiddlefill.rect(), RectF{TL() + TW() / 2 - s / 2, TT() + TH() - s, s + 20, s});
    // The fills stand in front of the pockets, the pockets in front of the cloth.
    EXPECT_LT(p.Table.stack(), p.topleftpocket.stack());
    EXPECT_LT(p.topleftpocket.stack(), p.topleftfill.stack());
    EXPECT_LT(p.lowermiddlepocket.stack(), p.lowermiddlefill.stack());
    EXPECT_LT(p.topmiddlepocket.stack(), p.topmiddlefill.stack());
}

TEST_F(Table1024, CornerLinesSpanTheHalfPocketSquareInEachClothCorner) {
    p.pocket_maker.set_value(1192);
    const double h = 596;
    expect_near(p.cornerline1.rect(), RectF{TL(), TT(), h, h});
    expect_near(p.cornerline3.rect(), RectF{TL() + TW() - h, TT(), h, h});
    expect_near(p.cornerline4.rect(), RectF{TL() + TW() - h, TT() + TH() - h, h, h});
    expect_near(p.cornerline6.rect(), RectF{TL(), TT() + TH() - h, h, h});
    // Each runs from the vertical cloth edge to the horizontal one.
    EXPECT_EQ(p.cornerline4.x1(), TL() + TW());
    EXPECT_EQ(p.cornerline4.y2(), TT() + TH());
    for (const Line* l : {&p.cornerline1, &p.cornerline3, &p.cornerline4, &p.cornerline6}) EXPECT_FALSE(l->visible());
}

TEST_F(Table1024, FlashingACornerLineRemovesPaintingInThatCornerOnly) {
    p.pocket_maker.set_value(1192);
    p.window.clear_painting();  // what start-up painted
    p.window.set_fill({200, 0, 0});
    p.window.circle(TL() + 100, TT() + 100, 150, {160, 0, 0});          // in the top-left corner square
    p.window.circle(TL() + TW() / 2, TT() + TH() / 2, 150, {160, 0, 0}); // mid-table
    p.cornerline1.show();
    p.cornerline1.hide();
    ASSERT_EQ(p.window.intact_circles().size(), 1u);
    EXPECT_EQ(p.window.intact_circles()[0].x, TL() + TW() / 2);
}

TEST_F(Table1024, MovingThePocketSliderRedrawsThePocketsAtOnce) {
    p.ballradius = 195;
    p.pocket_maker.show();
    p.pocket_maker.user_set(1392);
    EXPECT_EQ(int(p.cornerpocketdiameter), 1392);
    EXPECT_EQ(p.topleftpocket.width(), 1392);
    EXPECT_NEAR(p.p1, TL() + 696 - 48.75, kEps);

    p.pocket_maker.user_drag(1200);
    p.pocket_maker.user_release();
    EXPECT_EQ(int(p.cornerpocketdiameter), 1200);
}

}  // namespace
}  // namespace qm
