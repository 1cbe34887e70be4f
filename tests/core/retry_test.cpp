// " RETRY Last Shot": the snapshot taken at SHOOT and its restoration, after
// a scratch and after a sunk red, with the markers and the shot count.
#include <gtest/gtest.h>

#include <cmath>

#include "aiming/drawing.h"
#include "flow/retry.h"
#include "flow_fixture.h"

namespace qm {
namespace {

// An interactive game at its second shot, trails off, with the cue ball put
// by hand at (dx, dy) twips from the cloth's top-left corner.
struct Retry : testing::Test {
    void SetUp() override {
        g.interactive_rack();
        p.trails = 0;
        g.gentle_shot();
        g.rest_ticks();
        ASSERT_EQ(p.break_, 2);
        ASSERT_TRUE(p.mulligan.enabled());
    }

    void place_cue_ball(double dx, double dy) {
        p.window.user_drop(current_qball(p), p.Table.left() + dx, p.Table.top() + dy);
        p.aimingque.tick();  // takes the cue ball from its picture
        p.aimingque.tick();  // and aims from there
    }

    // Shoots in direction `radians` and lets the shot settle into the next set-up.
    void shoot_towards(double radians, int strength) {
        p.qline.set_value(static_cast<int>(std::lround(5000 + 1000 * radians)));
        p.strength.set_value(strength);
        p.shoot.click();
        g.rest_ticks();
    }

    FlowGame g;
    Pool& p = g.p;
};

TEST_F(Retry, AfterAScratchPutsTheCueBallBackWhereItWasAndTakesBackTheShotAndThePenalty) {
    place_cue_ball(700, 700);
    const double x = p.b1x, y = p.b1y, shots = p.shots;
    const double dot_left = p.bluedot.left() - 40, dot_top = p.bluedot.top() + 30;
    p.bluedot.move(dot_left, dot_top);
    shoot_towards(-3 * 3.14159265359 / 4, 600);  // into the top-left pocket
    ASSERT_EQ(p.shots, shots + 2) << "the cue ball should have dropped";
    ASSERT_DOUBLE_EQ(p.b1x, p.Table.left() + p.Table.width() / 4);  // back on its spot
    ASSERT_TRUE(p.mulligan.enabled());

    p.mulligan.click();

    EXPECT_EQ(p.shots, shots);
    EXPECT_EQ(p.b1x, x);
    EXPECT_EQ(p.b1y, y);
    EXPECT_EQ(p.xo1, x);
    EXPECT_EQ(p.yo1, y);
    EXPECT_EQ(p.ball1, 1);
    EXPECT_FALSE(p.qballdown.visible());
    EXPECT_EQ(p.qline.value(), std::lround(5000 - 1000 * 3 * 3.14159265359 / 4));
    EXPECT_EQ(p.strength.value(), 600);
    EXPECT_EQ(p.bluedot.left(), dot_left);
    EXPECT_EQ(p.bluedot.top(), dot_top);
    EXPECT_DOUBLE_EQ(current_qball(p).left(), x - p.ballradius);
    EXPECT_TRUE(current_qball(p).visible());
    EXPECT_FALSE(p.mulligan.enabled());

    // The aiming guide keeps the restored direction: the cue ball is where the last aim was taken.
    p.aimingque.tick();
    EXPECT_EQ(p.qline.value(), std::lround(5000 - 1000 * 3 * 3.14159265359 / 4));
    EXPECT_EQ(p.b1s, 600);
    EXPECT_EQ(p.b1x, x);
}

TEST_F(Retry, AfterASunkRedBringsItBackAndClearsOnlyItsNewMarker) {
    p.redball21.show();  // a marker already showing before the shot stays
    // Red ball 2 between the cue ball and the top-left pocket.
    p.b2x = p.xo2 = p.Table.left() + 900;
    p.b2y = p.yo2 = p.Table.top() + 900;
    place_cue_ball(1800, 1800);
    const double shots = p.shots;
    shoot_towards(-3 * 3.14159265359 / 4, 700);
    ASSERT_EQ(p.ball2, 0) << "red ball 2 should have dropped";
    ASSERT_TRUE(p.redball1.visible());
    ASSERT_EQ(p.shots, shots + 1);

    p.mulligan.click();

    EXPECT_EQ(p.ball2, 1);
    EXPECT_EQ(p.b2x, p.Table.left() + 900);
    EXPECT_EQ(p.b2y, p.Table.top() + 900);
    EXPECT_EQ(p.xo2, p.b2x);
    EXPECT_FALSE(p.redball1.visible());
    EXPECT_TRUE(p.redball21.visible());
    EXPECT_EQ(p.shots, shots);

    // The aiming tick paints the red again at its restored place.
    p.aimingque.tick();
    bool red_painted = false;
    for (const Circle& c : p.window.intact_circles())
        if (c.outline == Rgb{160, 0, 0} && c.x == p.b2x - 8 && c.y == p.b2y - 8) red_painted = true;
    EXPECT_TRUE(red_painted);
}

TEST_F(Retry, LeavesAimAtOtherRedAsTheLastSetUpLeftIt) {
    p.b2x = p.xo2 = p.Table.left() + 900;
    p.b2y = p.yo2 = p.Table.top() + 900;
    place_cue_ball(1800, 1800);
    shoot_towards(-3 * 3.14159265359 / 4, 700);
    ASSERT_EQ(p.ball2, 0);
    ASSERT_FALSE(p.change_target.enabled());  // a red is down
    p.mulligan.click();
    EXPECT_EQ(p.ball2, 1);
    EXPECT_FALSE(p.change_target.enabled());
}

TEST_F(Retry, ClearsTheEndOfGameFlagsAndMessages) {
    p.done = 1;
    p.rf = 1;
    p.sd = 1;
    p.score5.show();
    p.bigscore.show();
    p.redfirst.show();
    p.suddendeath.show();
    p.ball8.show();
    p.replay.show();
    p.mulligan.click();
    EXPECT_EQ(p.done + p.rf + p.sd, 0);
    for (const Control* c : std::initializer_list<const Control*>{&p.score5, &p.bigscore, &p.redfirst,
                                                                   &p.suddendeath, &p.ball8, &p.replay})
        EXPECT_FALSE(c->visible()) << c->name();
}

TEST_F(Retry, CanBeUsedOncePerShot) {
    p.mulligan.click();
    const double shots = p.shots;
    p.mulligan.click();  // disabled: nothing happens
    EXPECT_EQ(p.shots, shots);
    EXPECT_FALSE(p.mulligan.enabled());
}

TEST(RetrySnapshot, HoldsTheDotsTopInTheXFieldAndItsLeftInTheYField) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.bluedot.move(1234, 5678);
    p.redball41.show();
    take_snapshot(p);
    EXPECT_EQ(p.mbluedotx, 5678);
    EXPECT_EQ(p.mbluedoty, 1234);
    EXPECT_EQ(p.mrb41, 1);
    EXPECT_EQ(p.mrb4, 0);
    EXPECT_EQ(p.mqline, p.qline.value());
    EXPECT_EQ(p.mstrength, p.strength.value());
    EXPECT_EQ(p.mb4x, p.b4x);
    EXPECT_EQ(int(p.mball4), 1);
}

TEST(RetryButton, IsDisabledForTheFirstShotOfARack) {
    FlowGame g;
    g.interactive_rack();
    EXPECT_TRUE(g.p.mulligan.visible());
    EXPECT_FALSE(g.p.mulligan.enabled());
}

}  // namespace
}  // namespace qm
