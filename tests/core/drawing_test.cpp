// Painting and erasing balls, the cue-ball picture for the ball size, and the
// ball-size slider's bands and what a change of size does to the table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aiming/drawing.h"
#include "fixture.h"
#include "flow_fixture.h"
#include "state/colours.h"

namespace qm {
namespace {

// Every circle painted, whether or not a later repaint removed it.
struct Recorder : WindowObserver {
    void circle_painted(const Circle& c) override { circles.push_back(c); }
    std::vector<Circle> circles;
};

struct Drawing : ::testing::Test {
    StartedGame g;
    Pool& p = g.p;

    // Circles painted by `f` alone, in order.
    template <class F>
    std::vector<Circle> painted_by(F&& f) {
        Recorder r;
        p.ui.window.observer = &r;
        f();
        p.ui.window.observer = nullptr;
        return r.circles;
    }
};

void expect_circle(const Circle& c, double x, double y, double r, Rgb outline, Rgb fill) {
    EXPECT_DOUBLE_EQ(c.x, x);
    EXPECT_DOUBLE_EQ(c.y, y);
    EXPECT_DOUBLE_EQ(c.radius, r);
    EXPECT_EQ(c.outline, outline);
    EXPECT_EQ(c.fill, fill);
}

// How light a colour is, to compare shades.
int lightness(Rgb c) { return c.r + c.g + c.b; }

struct BallPainter {
    const char* name;
    void (*paint)(Controls&, Sizes&, double, double);
};
const BallPainter kPainters[] = {{"cue ball", draw_cueball}, {"red ball", draw_redball}, {"8-ball", draw_eightball}};

TEST_F(Drawing, EachBallIsPaintedUpAndLeftOfItsCentreWithAPointOfLight) {
    // Ball size 397: ballskin 185, highlight 65.
    ASSERT_EQ(p.sizes.ballskin, 185);
    ASSERT_EQ(p.sizes.highlight, 65);
    for (const BallPainter& r : kPainters) {
        SCOPED_TRACE(r.name);
        const auto c = painted_by([&] { r.paint(p.ui, p.sizes, 5000, 4000); });
        ASSERT_EQ(c.size(), 3u);
        const Rgb body = c[0].fill, rim = c[0].outline, light = c[1].outline;
        expect_circle(c[0], 4992, 3992, 185, rim, body);
        // The point of light: two rings of one colour on the ball's own.
        expect_circle(c[1], 4927, 3927, 16, light, body);
        expect_circle(c[2], 4927, 3927, 8, light, body);
        EXPECT_LE(lightness(rim), lightness(body)) << "the rim is no lighter than the ball";
        EXPECT_GE(light.r, body.r);
        EXPECT_GE(light.g, body.g);
        EXPECT_GE(light.b, body.b);
        EXPECT_GT(lightness(light), lightness(body)) << "the point of light is lighter than the ball";
    }
}

// What the window keeps to show of three balls painted apart: each in a
// colour of its own and none in the cloth's, the red ball red, the cue ball
// the lightest and the 8-ball the darkest.
TEST_F(Drawing, EachBallShowsInItsOwnColourOnTheCloth) {
    const double places[] = {3000, 5000, 7000};
    for (int i = 0; i < 3; ++i) kPainters[i].paint(p.ui, p.sizes, places[i], 3000);
    Rgb body[3];
    for (int i = 0; i < 3; ++i) {
        bool kept = false;
        for (const Circle& c : p.ui.window.intact_circles())
            if (c.x == places[i] - 8 && c.y == 2992 && c.radius == p.sizes.ballskin) {
                kept = true;
                body[i] = c.fill;
            }
        ASSERT_TRUE(kept) << kPainters[i].name;
    }
    const Rgb cue = body[0], red = body[1], eight = body[2];
    const Rgb cloth = p.ui.Table.fill_colour;
    for (Rgb b : {cue, red, eight}) EXPECT_NE(b, cloth);
    EXPECT_NE(cue, red);
    EXPECT_NE(cue, eight);
    EXPECT_NE(red, eight);
    EXPECT_GT(red.r, red.g);
    EXPECT_GT(red.r, red.b);
    EXPECT_GT(lightness(cue), lightness(red));
    EXPECT_GT(lightness(red), lightness(eight));
}

TEST_F(Drawing, ErasingLeavesADarkRingOnlyWithTrailsOn) {
    const Rgb cloth = p.ui.Table.fill_colour;
    p.settings.trails = 0;
    auto c = painted_by([&] { erase_ball(p.ui, p.sizes, p.settings, 5000, 4000); });
    ASSERT_EQ(c.size(), 1u);
    expect_circle(c[0], 4992, 3992, 185, cloth, cloth);  // nothing of the ball is left

    p.settings.trails = 1;
    c = painted_by([&] { erase_ball(p.ui, p.sizes, p.settings, 5000, 4000); });
    ASSERT_EQ(c.size(), 1u);
    const Rgb ring = c[0].outline;
    expect_circle(c[0], 4992, 3992, 185, ring, cloth);
    EXPECT_LT(lightness(ring), lightness(cloth)) << "a ring darker than the cloth";
    EXPECT_GT(ring.g, ring.r) << "and green like it";
    EXPECT_GT(ring.g, ring.b);
}

TEST_F(Drawing, DrawballsErasesMovedBallsAndPaintsTheCueBallLast) {
    p.table.ball1 = p.table.ball2 = p.table.ball3 = p.table.ball4 = 1;
    p.settings.trails = 1;
    // Ball 2 moved, ball 3 at rest, ball 4 dropped (moved off), the cue ball moved.
    p.table.xo2 = 3000, p.table.yo2 = 3000, p.table.b2x = 3100, p.table.b2y = 3000;
    p.table.xo3 = p.table.b3x = 4000, p.table.yo3 = p.table.b3y = 3000;
    p.table.xo4 = 5000, p.table.yo4 = 3000, p.table.b4x = -10000, p.table.b4y = -10000, p.table.ball4 = 0;
    p.table.xo1 = 6000, p.table.yo1 = 3000, p.table.b1x = 6000, p.table.b1y = 3100;

    const auto c = painted_by([&] { drawballs(p.ui, p.sizes, p.table, p.settings); });
    const Rgb ring = kTrail;
    ASSERT_EQ(c.size(), 1u + 3 + 3 + 1 + 1 + 3);
    EXPECT_EQ(c[0].outline, ring);  // ball 2 erased at its last place
    EXPECT_DOUBLE_EQ(c[0].x, 2992);
    EXPECT_EQ(c[1].fill, kRedBall.fill);  // ball 2 painted at its new place
    EXPECT_DOUBLE_EQ(c[1].x, 3092);
    EXPECT_EQ(c[4].fill, kRedBall.fill);  // ball 3 painted again, not erased
    EXPECT_DOUBLE_EQ(c[4].x, 3992);
    EXPECT_EQ(c[7].outline, ring);  // the dropped 8-ball erased once and not painted
    EXPECT_DOUBLE_EQ(c[7].x, 4992);
    EXPECT_EQ(c[8].outline, ring);  // the cue ball erased, then painted last
    EXPECT_DOUBLE_EQ(c[8].y, 2992);
    EXPECT_EQ(c[9].fill, kCueBall.fill);
    EXPECT_DOUBLE_EQ(c[9].y, 3092);
}

TEST_F(Drawing, ABallAtRestLeavesNoRingWithTrailsOn) {
    p.table.ball1 = p.table.ball2 = p.table.ball3 = p.table.ball4 = 1;
    p.settings.trails = 1;
    p.table.xo1 = p.table.b1x = 2000, p.table.yo1 = p.table.b1y = 2000;
    p.table.xo2 = p.table.b2x = 3000, p.table.yo2 = p.table.b2y = 2000;
    p.table.xo3 = p.table.b3x = 4000, p.table.yo3 = p.table.b3y = 2000;
    p.table.xo4 = p.table.b4x = 5000, p.table.yo4 = p.table.b4y = 2000;
    for (const Circle& c : painted_by([&] { drawballs(p.ui, p.sizes, p.table, p.settings); })) EXPECT_NE(c.outline, kTrail);
}

struct Band {
    int value;
    double diameter, radius, skin, highlight;
};

TEST_F(Drawing, TheBallSliderChoosesOneOfFiveSizesByBand) {
    const Band rows[] = {
        {300, 300, 150, 142, 50},
        {324, 300, 150, 142, 50},        // 24 is below 24.375
        {325, 345, 172.5, 163, 57},
        {344, 345, 172.5, 163, 57},      // the slider's initial value
        {373, 345, 172.5, 163, 57},      // 73 is below 73.125
        {374, 390, 195, 185, 65},
        {397, 390, 195, 185, 65},        // the first-start default
        {421, 390, 195, 185, 65},
        {422, 435, 217.5, 206, 72},      // 122 is not below 121.875
        {470, 435, 217.5, 206, 72},
        {471, 495, 247.5, 235, 82},      // 171 is not below 170.625
        {495, 495, 247.5, 235, 82},
    };
    for (const Band& b : rows) {
        SCOPED_TRACE(b.value);
        p.ui.ball_maker.set_value(b.value);
        derive_ball_size(p.ui, p.sizes, p.table);
        EXPECT_EQ(p.table.balldiameter, b.diameter);
        EXPECT_EQ(p.table.ballradius, b.radius);
        EXPECT_EQ(p.sizes.ballskin, b.skin);
        EXPECT_EQ(p.sizes.highlight, b.highlight);
        EXPECT_EQ(current_qball(p.ui, p.table).width(), b.diameter);
    }
}

TEST_F(Drawing, SteppingTheSliderFromTheMiddleVisitsEveryBand) {
    const int step = p.ui.ball_maker.large_step();
    std::vector<int> values;
    std::vector<double> sizes;
    for (int k = -2; k <= 2; ++k) {
        p.ui.ball_maker.set_value(398 + k * step);  // the top step is held at the maximum
        values.push_back(p.ui.ball_maker.value());
        sizes.push_back(p.table.balldiameter);
    }
    EXPECT_EQ(values, (std::vector<int>{300, 349, 398, 447, 495}));
    EXPECT_EQ(sizes, (std::vector<double>{300, 345, 390, 435, 495}));
}

TEST_F(Drawing, ChangingTheBallSizeErasesTheBallsWithTheOldSize) {
    p.table.xo1 = 1000, p.table.yo1 = 1000, p.table.xo2 = 2000, p.table.yo2 = 1000, p.table.xo3 = 3000, p.table.yo3 = 1000, p.table.xo4 = 4000, p.table.yo4 = 1000;
    p.settings.trails = 0;
    const auto c = painted_by([&] { p.ui.ball_maker.set_value(495); });
    ASSERT_EQ(c.size(), 4u);
    for (int i = 0; i < 4; ++i) expect_circle(c[i], 992 + 1000 * i, 992, 185, kCloth, kCloth);
    EXPECT_EQ(p.sizes.ballskin, 235);
}

TEST_F(Drawing, AChangeOfBallSizeMovesTheMouthsAndKeepsThePocketSize) {
    struct Row {
        const char* name;
        int pocket;
    };
    const Row rows[] = {{"below the maximum", 1192}, {"at the minimum", 900}, {"at the maximum", 1485}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        p.ui.pocket_maker.set_value(r.pocket);
        p.ui.ball_maker.set_value(p.ui.ball_maker.value() == 300 ? 495 : 300);
        EXPECT_EQ(p.ui.pocket_maker.value(), r.pocket);
        EXPECT_DOUBLE_EQ(p.table.p1, p.ui.Table.left() + r.pocket / 2.0 - p.table.ballradius / 4);
        EXPECT_DOUBLE_EQ(p.table.p3, p.ui.Table.left() + p.ui.Table.width() / 2 + int(p.table.sidepocketdiameter) / 2.0 - p.table.ballradius / 4);
    }
}

TEST_F(Drawing, AChangeWhileTheBreakIsSetUpRacksAgain) {
    p.timers.Gamestart.stop();
    p.score.break_ = 1;
    p.timers.aimingque.start();
    const double p1 = p.table.p1;
    p.ui.ball_maker.set_value(495);
    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_TRUE(p.timers.Gamestart.enabled());
    EXPECT_EQ(p.table.balldiameter, 495);
    // The rack redraws the table; the pockets are left for it.
    EXPECT_EQ(p.table.p1, p1);
}

TEST_F(Drawing, AChangeWhileNothingIsAimedOnlyResizes) {
    p.timers.Gamestart.stop();
    p.score.break_ = 1;  // the break, but between shots: no aiming timer
    p.ui.ball_maker.set_value(300);
    EXPECT_FALSE(p.timers.Gamestart.enabled());
    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_EQ(p.table.balldiameter, 300);
}

TEST_F(Drawing, ChooseQballTakesTheCueBallFromTheCurrentPicture) {
    ASSERT_EQ(p.table.balldiameter, 390);
    p.ui.qball3.move(4000, 3000);
    p.ui.qball5.move(100, 100);  // the other pictures do not count
    choose_qball(p.ui, p.table);
    EXPECT_EQ(p.table.b1x, 4195);
    EXPECT_EQ(p.table.b1y, 3195);
    EXPECT_EQ(&current_qball(p.ui, p.table), &p.ui.qball3);
}

TEST(BallSizeInPlay, AChangeWhileTheBreakIsAimedRacksAgainWithTheNewSpacing) {
    FlowGame g;
    Pool& p = g.p;
    g.interactive_rack();
    ASSERT_EQ(p.score.break_, 1);
    ASSERT_TRUE(p.timers.aimingque.enabled());
    const auto racks = p.timers.Gamestart.ticks();

    p.ui.ball_maker.show();
    p.ui.ball_maker.user_set(495);
    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_TRUE(p.timers.Gamestart.enabled());

    ASSERT_TRUE(g.step_until([&] { return p.timers.Gamestart.ticks() > racks; }));
    EXPECT_EQ(p.score.break_, 1);
    EXPECT_NEAR(std::hypot(p.table.b2x - p.table.b4x, p.table.b2y - p.table.b4y), 1.07 * 495, 1e-9);
    EXPECT_TRUE(p.ui.qball5.visible());
    EXPECT_FALSE(p.ui.qball3.visible());
}

TEST(BallSizeInPlay, AChangeWhileALaterShotIsAimedKeepsTheCueBallAndShowsTheNewPicture) {
    FlowGame g;
    Pool& p = g.p;
    g.interactive_rack();
    p.ui.shoot.click();
    ASSERT_TRUE(g.step_until([&] { return p.timers.aimingque.enabled() || p.timers.ready == 1; }));
    if (p.timers.ready == 1) p.ui.window.user_mouse_move(100, 100);
    ASSERT_TRUE(p.timers.aimingque.enabled());
    ASSERT_EQ(p.score.break_, 2);
    const double x = p.table.b1x, y = p.table.b1y;
    const auto racks = p.timers.Gamestart.ticks();

    p.ui.ball_maker.show();
    p.ui.ball_maker.user_set(300);

    EXPECT_FALSE(p.timers.Gamestart.enabled());
    EXPECT_EQ(p.timers.Gamestart.ticks(), racks);
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_EQ(p.score.break_, 3);
    EXPECT_EQ(p.table.b1x, x);
    EXPECT_EQ(p.table.b1y, y);
    for (const Image* q : {&p.ui.qball2, &p.ui.qball3, &p.ui.qball4, &p.ui.qball5}) EXPECT_FALSE(q->visible()) << q->name();
    ASSERT_TRUE(p.ui.qball1.visible());
    EXPECT_DOUBLE_EQ(p.ui.qball1.left() + 150, x);
    EXPECT_DOUBLE_EQ(p.ui.qball1.top() + 150, y);
    // The next aiming tick takes the cue ball from the new picture where it stands.
    p.timers.aimingque.tick();
    EXPECT_DOUBLE_EQ(p.table.b1x, x);
    EXPECT_DOUBLE_EQ(p.table.b1y, y);
}

}  // namespace
}  // namespace qm
