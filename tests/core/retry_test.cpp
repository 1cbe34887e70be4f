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
        p.settings.trails = 0;
        g.gentle_shot();
        g.rest_ticks();
        ASSERT_EQ(p.score.break_, 2);
        ASSERT_TRUE(p.ui.mulligan.enabled());
    }

    void place_cue_ball(double dx, double dy) {
        p.ui.window.user_drop(current_qball(p.ui, p.table), p.ui.Table.left() + dx, p.ui.Table.top() + dy);
        p.timers.aimingque.tick();  // takes the cue ball from its picture
        p.timers.aimingque.tick();  // and aims from there
    }

    // Shoots in direction `radians` and lets the shot settle into the next set-up.
    void shoot_towards(double radians, int strength) {
        p.ui.qline.set_value(static_cast<int>(std::lround(5000 + 1000 * radians)));
        p.ui.strength.set_value(strength);
        p.ui.shoot.click();
        g.rest_ticks();
    }

    FlowGame g;
    Pool& p = g.p;
};

TEST_F(Retry, AfterAScratchPutsTheCueBallBackWhereItWasAndTakesBackTheShotAndThePenalty) {
    place_cue_ball(700, 700);
    const double x = p.table.b1x, y = p.table.b1y, shots = p.score.shots;
    const double dot_left = p.ui.bluedot.left() - 40, dot_top = p.ui.bluedot.top() + 30;
    p.ui.bluedot.move(dot_left, dot_top);
    shoot_towards(-3 * 3.14159265359 / 4, 600);  // into the top-left pocket
    ASSERT_EQ(p.score.shots, shots + 2) << "the cue ball should have dropped";
    ASSERT_DOUBLE_EQ(p.table.b1x, p.ui.Table.left() + p.ui.Table.width() / 4);  // back on its spot
    ASSERT_TRUE(p.ui.mulligan.enabled());

    p.ui.mulligan.click();

    EXPECT_EQ(p.score.shots, shots);
    EXPECT_EQ(p.table.b1x, x);
    EXPECT_EQ(p.table.b1y, y);
    EXPECT_EQ(p.table.xo1, x);
    EXPECT_EQ(p.table.yo1, y);
    EXPECT_EQ(p.table.ball1, 1);
    EXPECT_FALSE(p.ui.qballdown.visible());
    EXPECT_EQ(p.ui.qline.value(), std::lround(5000 - 1000 * 3 * 3.14159265359 / 4));
    EXPECT_EQ(p.ui.strength.value(), 600);
    EXPECT_EQ(p.ui.bluedot.left(), dot_left);
    EXPECT_EQ(p.ui.bluedot.top(), dot_top);
    EXPECT_DOUBLE_EQ(current_qball(p.ui, p.table).left(), x - p.table.ballradius);
    EXPECT_TRUE(current_qball(p.ui, p.table).visible());
    EXPECT_FALSE(p.ui.mulligan.enabled());

    // The aiming guide keeps the restored direction: the cue ball is where the last aim was taken.
    p.timers.aimingque.tick();
    EXPECT_EQ(p.ui.qline.value(), std::lround(5000 - 1000 * 3 * 3.14159265359 / 4));
    EXPECT_EQ(p.table.b1s, 600);
    EXPECT_EQ(p.table.b1x, x);
}

TEST_F(Retry, AfterASunkRedBringsItBackAndClearsOnlyItsNewMarker) {
    p.ui.redball21.show();  // a marker already showing before the shot stays
    // Red ball 2 between the cue ball and the top-left pocket.
    p.table.b2x = p.table.xo2 = p.ui.Table.left() + 900;
    p.table.b2y = p.table.yo2 = p.ui.Table.top() + 900;
    place_cue_ball(1800, 1800);
    const double shots = p.score.shots;
    shoot_towards(-3 * 3.14159265359 / 4, 700);
    ASSERT_EQ(p.table.ball2, 0) << "red ball 2 should have dropped";
    ASSERT_TRUE(p.ui.redball1.visible());
    ASSERT_EQ(p.score.shots, shots + 1);

    p.ui.mulligan.click();

    EXPECT_EQ(p.table.ball2, 1);
    EXPECT_EQ(p.table.b2x, p.ui.Table.left() + 900);
    EXPECT_EQ(p.table.b2y, p.ui.Table.top() + 900);
    EXPECT_EQ(p.table.xo2, p.table.b2x);
    EXPECT_FALSE(p.ui.redball1.visible());
    EXPECT_TRUE(p.ui.redball21.visible());
    EXPECT_EQ(p.score.shots, shots);

    // The aiming tick paints the red again at its restored place.
    p.timers.aimingque.tick();
    bool red_painted = false;
    for (const Circle& c : p.ui.window.intact_circles())
        if (c.outline == Rgb{160, 0, 0} && c.x == p.table.b2x - 8 && c.y == p.table.b2y - 8) red_painted = true;
    EXPECT_TRUE(red_painted);
}

TEST_F(Retry, LeavesAimAtOtherRedAsTheLastSetUpLeftIt) {
    p.table.b2x = p.table.xo2 = p.ui.Table.left() + 900;
    p.table.b2y = p.table.yo2 = p.ui.Table.top() + 900;
    place_cue_ball(1800, 1800);
    shoot_towards(-3 * 3.14159265359 / 4, 700);
    ASSERT_EQ(p.table.ball2, 0);
    ASSERT_FALSE(p.ui.change_target.enabled());  // a red is down
    p.ui.mulligan.click();
    EXPECT_EQ(p.table.ball2, 1);
    EXPECT_FALSE(p.ui.change_target.enabled());
}

TEST_F(Retry, ClearsTheEndOfGameFlagsAndMessages) {
    p.score.done = 1;
    p.score.rf = 1;
    p.score.sd = 1;
    p.ui.score5.show();
    p.ui.bigscore.show();
    p.ui.redfirst.show();
    p.ui.suddendeath.show();
    p.ui.ball8.show();
    p.ui.replay.show();
    p.ui.mulligan.click();
    EXPECT_EQ(p.score.done + p.score.rf + p.score.sd, 0);
    for (const Control* c : std::initializer_list<const Control*>{&p.ui.score5, &p.ui.bigscore, &p.ui.redfirst,
                                                                   &p.ui.suddendeath, &p.ui.ball8, &p.ui.replay})
        EXPECT_FALSE(c->visible()) << c->name();
}

TEST_F(Retry, CanBeUsedOncePerShot) {
    p.ui.mulligan.click();
    const double shots = p.score.shots;
    p.ui.mulligan.click();  // disabled: nothing happens
    EXPECT_EQ(p.score.shots, shots);
    EXPECT_FALSE(p.ui.mulligan.enabled());
}

TEST(RetrySnapshot, HoldsTheDotsLeftInTheXFieldAndItsTopInTheYField) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.bluedot.move(1234, 5678);
    p.ui.redball41.show();
    take_snapshot(p.ui, p.table, p.score, p.retry);
    EXPECT_EQ(p.retry.mbluedotx, 1234);
    EXPECT_EQ(p.retry.mbluedoty, 5678);
    EXPECT_EQ(p.retry.mrb41, 1);
    EXPECT_EQ(p.retry.mrb4, 0);
    EXPECT_EQ(p.retry.mqline, p.ui.qline.value());
    EXPECT_EQ(p.retry.mstrength, p.ui.strength.value());
    EXPECT_EQ(p.retry.mb4x, p.table.b4x);
    EXPECT_EQ(int(p.retry.mball4), 1);
}

TEST(RetryButton, IsDisabledForTheFirstShotOfARack) {
    FlowGame g;
    g.interactive_rack();
    EXPECT_TRUE(g.p.ui.mulligan.visible());
    EXPECT_FALSE(g.p.ui.mulligan.enabled());
}

}  // namespace
}  // namespace qm
