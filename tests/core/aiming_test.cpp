// The aiming guide: the target choice with its random error, "Aim at other
// red ball", the aiming tick's line and object balls, and the self-play shot.
#include <gtest/gtest.h>

#include <cmath>

#include "aiming/aiming_guide.h"
#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/shot_inputs.h"
#include "flow_fixture.h"

namespace qm {
namespace {

// Drives the aiming code on a real set-up game: a rack is made, balls are put at chosen places,
// and then either the aiming functions are called directly or the aiming timer is ticked by hand.
// Results are read from the direction and strength sliders, the line's end points, the painted
// circles and the score. The cases share no game, since each test builds its own. In self-play the
// ticks also count towards a shot, so tests that only look at aiming set the interactive mode
// first.
constexpr double kPi = 3.14159265359;

// A game whose break is being aimed, with the cue ball put at a chosen place.
struct Aiming : testing::Test {
    void SetUp() override {
        g.first_rack();
        p.score.break_ = 2;  // past the break: the red ball 2 leads
    }
    FlowGame g;
    // Bound to a member of g, so g has to stay declared before it.
    Pool& p = g.p;
};

// The slider stands for an angle: 5000 is straight to the right, 1000 steps make one radian, and
// because y grows downwards a larger value turns clockwise on the screen. Straight below is a
// quarter turn, 5000 + 1571 = 6571.
struct TargetCase {
    const char* name;
    double dx, dy;  // target relative to the cue ball
    int lo, hi;     // range the direction slider must end in
};

class AimAtTarget : public Aiming, public testing::WithParamInterface<TargetCase> {};

// The balls are put back on each pass, so the 200 aims differ only in the random error. The cue
// ball's place must also be recorded in aimed_x and aimed_y.
TEST_P(AimAtTarget, TurnsTheDirectionSliderTowardsTheTarget) {
    const TargetCase& c = GetParam();
    // Many seeds: the random error must stay within its bounds for every draw.
    for (int i = 0; i < 200; ++i) {
        p.table.b1x = 6000;
        p.table.b1y = 5000;
        p.table.b2x = p.table.b1x + c.dx;
        p.table.b2y = p.table.b1y + c.dy;
        aim_at_target(p.ui, p.table, p.shot, p.score, p.platform);
        EXPECT_EQ(p.score.aim, 2);
        EXPECT_GE(p.ui.qline.value(), c.lo);
        EXPECT_LE(p.ui.qline.value(), c.hi);
        EXPECT_EQ(p.shot.aimed_x, 6000);
        EXPECT_EQ(p.shot.aimed_y, 5000);
        // The direction follows the slider at once.
        EXPECT_NEAR(p.table.b1d, direction_of(p.table, p.ui.qline.value()), 0);
    }
}

// The vertical cases allow no spread at all; the others allow about 70 steps, or 0.07 radian, each
// way. Targets to the left need half a turn added to the arctangent: down and to the left gives
// -785 + 3142, so the middle of the range is 7357. The case names become test names, hence the
// underscores instead of spaces.
INSTANTIATE_TEST_SUITE_P(
    Targets, AimAtTarget,
    testing::Values(TargetCase{"straight_below", 0, 900, 6571, 6571},
                    TargetCase{"straight_above", 0, -900, 3429, 3429},
                    TargetCase{"same_height_to_the_right", 2000, 0, 4930, 5070},
                    TargetCase{"straight_to_the_left", -2000, 0, 8072, 8212},
                    TargetCase{"up_and_to_the_left", -1000, -1000, 5000 + 785 + 3142 - 71, 5000 + 785 + 3142 + 71},
                    TargetCase{"down_and_to_the_left", -1000, 1000, 5000 - 785 + 3142 - 71, 5000 - 785 + 3142 + 71},
                    TargetCase{"down_and_to_the_right", 1000, 1000, 5785 - 71, 5785 + 71}),
    [](const auto& info) { return std::string(info.param.name); });

// Half a turn can be written as plus or minus pi, so only the size of the angle is checked. The
// 0.08 leaves room for the error of about 0.07 radian.
TEST_F(Aiming, TargetStraightToTheLeftPointsTheShotLeft) {
    p.table.b2x = p.table.b1x - 3000;
    p.table.b2y = p.table.b1y;
    aim_at_target(p.ui, p.table, p.shot, p.score, p.platform);
    EXPECT_GT(std::abs(p.table.b1d), kPi - 0.08);
}

// With no distance between the balls there is no direction to work out. The slider keeps its
// value, yet the place is still recorded as aimed from.
TEST_F(Aiming, CueBallOnTheTargetLeavesTheSliderAlone) {
    p.ui.qline.set_value(4321);
    p.table.b2x = p.table.b1x;
    p.table.b2y = p.table.b1y;
    aim_at_target(p.ui, p.table, p.shot, p.score, p.platform);
    EXPECT_EQ(p.ui.qline.value(), 4321);
    EXPECT_EQ(p.shot.aimed_x, p.table.b1x);
}

// The ball fields are flags, 1 for a ball still on the table and 0 for one that is down.
// aim_before matters where no target is left, because the old aim must then survive.
struct ChoiceCase {
    const char* name;
    double ball2, ball3, ball4, brk, aim_before;
    double aim;
};

class TargetChoice : public Aiming, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(TargetChoice, TakesRedTwoThenRedThreeThenTheEightBallAndTheEightBallOnTheBreak) {
    const ChoiceCase& c = GetParam();
    p.table.ball2 = c.ball2;
    p.table.ball3 = c.ball3;
    p.table.ball4 = c.ball4;
    p.score.break_ = c.brk;
    p.score.aim = c.aim_before;
    aim_at_target(p.ui, p.table, p.shot, p.score, p.platform);
    EXPECT_EQ(p.score.aim, c.aim);
}

INSTANTIATE_TEST_SUITE_P(Flags, TargetChoice,
                         testing::Values(ChoiceCase{"both_reds_up", 1, 1, 1, 2, 0, 2},
                                         ChoiceCase{"red_two_down", 0, 1, 1, 2, 0, 3},
                                         ChoiceCase{"both_reds_down", 0, 0, 1, 5, 0, 4},
                                         ChoiceCase{"the_break", 1, 1, 1, 1, 1, 4},
                                         ChoiceCase{"nothing_left_keeps_the_aim", 0, 0, 0, 3, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The click exchanges the places of the two reds rather than the number aimed at, so ball 2 stays
// the target. From up and right it moves to down and right, and the slider goes from 5000 - 785 =
// 4215 to 5000 + 785 = 5785, give or take the random error. A second click undoes the exchange.
TEST_F(Aiming, AimAtOtherRedSwapsTheRedsPlacesAndAimsAtTheOtherOne) {
    p.table.b2x = p.table.b1x + 2000;
    p.table.b2y = p.table.b1y - 2000;  // up and right
    p.table.b3x = p.table.b1x + 2000;
    p.table.b3y = p.table.b1y + 2000;  // down and right
    change_target_click(p.ui, p.table, p.shot, p.score, p.platform);
    EXPECT_EQ(p.table.b2y, p.table.b1y + 2000);
    EXPECT_NEAR(p.ui.qline.value(), 5785, 71);
    change_target_click(p.ui, p.table, p.shot, p.score, p.platform);
    EXPECT_EQ(p.table.b2y, p.table.b1y - 2000);
    EXPECT_NEAR(p.ui.qline.value(), 4215, 71);
}

// Slider 6000 is one radian, hence cos(1.0) and sin(1.0). The line starts 150 twips from the cue
// ball's centre and gains 14.5 twips for each step of strength, so at 1000 it ends 14650 twips
// out.
TEST_F(Aiming, TickDrawsTheAimingLineFromTheCueBallGrowingWithTheStrength) {
    p.mode.interactive = 1;  // no self-play countdown
    p.ui.qline.set_value(6000);
    p.ui.strength.set_value(1000);
    p.timers.aimingque.tick();
    const double c = std::cos(1.0), s = std::sin(1.0);
    EXPECT_NEAR(p.ui.qstickpath.x1(), p.table.b1x + 150 * c, 1e-9);
    EXPECT_NEAR(p.ui.qstickpath.y1(), p.table.b1y + 150 * s, 1e-9);
    EXPECT_NEAR(p.ui.qstickpath.x2(), p.table.b1x + (150 + 14.5 * 1000) * c, 1e-9);
    EXPECT_NEAR(p.ui.qstickpath.y2(), p.table.b1y + (150 + 14.5 * 1000) * s, 1e-9);
    EXPECT_EQ(p.table.b1s, 1000);
}

TEST_F(Aiming, TickPaintsOnlyTheObjectBallsStillOnTheTable) {
    p.mode.interactive = 1;
    // Circles painted during the set-up would be counted as well, so the surface is emptied before
    // the one tick under test.
    p.ui.window.clear_painting();
    g.sink(p.table.b3x, p.table.ball3);
    p.timers.aimingque.tick();
    int reds = 0, eights = 0, others = 0;
    for (const Circle& c : p.ui.window.intact_circles()) {
        if (c.outline == Rgb{160, 0, 0}) ++reds;
        else if (c.outline == Rgb{0, 0, 0}) ++eights;
        else if (c.fill == Rgb{200, 0, 0} && c.outline == Rgb{255, 200, 200}) ++reds;
        else if (c.fill == Rgb{0, 0, 0} && c.outline == Rgb{200, 200, 200}) ++eights;
        else ++others;
    }
    EXPECT_EQ(reds, 3);    // one red: its disc and its two highlight circles
    EXPECT_EQ(eights, 3);  // the 8-ball likewise
    EXPECT_EQ(others, 0);  // the cue ball is a picture while aiming, not painted
}

// A drop takes two ticks to work through. The first moves the ball and the line's start but keeps
// the slider; the second turns the aim from the new place and records that place.
TEST_F(Aiming, CueBallDraggedMovesTheLineAtOnceAndTurnsItAtTheNextTick) {
    p.mode.interactive = 1;
    p.timers.aimingque.tick();
    const int before = p.ui.qline.value();
    Image& q = current_qball(p.ui, p.table);
    const double x = p.ui.Table.left() + 1500, y = p.ui.Table.top() + 800;
    // The drop point is in window coordinates, so the table's own corner is added to land the ball
    // on the cloth.
    p.ui.window.user_drop(q, x, y);
    p.timers.aimingque.tick();
    EXPECT_NEAR(p.table.b1x, x, 1e-9);
    EXPECT_NEAR(p.ui.qstickpath.x1(), x + 150 * std::cos(p.table.b1d), 1e-9);
    EXPECT_EQ(p.ui.qline.value(), before);  // not yet re-aimed
    p.timers.aimingque.tick();
    EXPECT_NE(p.ui.qline.value(), before);  // aimed from the new place
    EXPECT_EQ(p.shot.aimed_x, p.table.b1x);
}

TEST(SelfPlayShot, IsFiredOnTheEleventhAimingTickWithABeep) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    // Taken after the rack is set up, so that only a beep from the ticks below is counted.
    const auto beeps = g.platform.beeps;
    for (int i = 1; i <= 10; ++i) {
        p.timers.aimingque.tick();
        ASSERT_TRUE(p.timers.aimingque.enabled()) << "tick " << i;
    }
    EXPECT_EQ(p.score.shots, 0);
    p.timers.aimingque.tick();
    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_TRUE(p.timers.ballrolling.enabled());
    EXPECT_EQ(p.score.shots, 1);
    EXPECT_EQ(p.timers.n, 0);
    EXPECT_EQ(p.timers.gameover_wait, 0);
    EXPECT_EQ(p.score.aim, 4);  // the break's target, left as it was
    EXPECT_EQ(g.platform.beeps, beeps + 1);
    EXPECT_FALSE(p.ui.qstickpath.visible());
    for (Image* q : {&p.ui.qball1, &p.ui.qball2, &p.ui.qball3, &p.ui.qball4, &p.ui.qball5}) {
        EXPECT_FALSE(q->visible());
        EXPECT_FALSE(q->draggable);
    }
    // The shot runs with full strength less 2 and the direction the aim set.
    EXPECT_EQ(p.table.b1s, p.ui.strength.max() - 2);
    // Exact equality holds because the shot's direction has to come from the same conversion of
    // the same slider value, with no fresh random error added at the moment of firing.
    EXPECT_EQ(p.table.b1d, direction_of(p.table, p.ui.qline.value()));
}

// Steps the window's virtual clock instead of ticking by hand, so the timer's interval counts too.
// Eleven ticks in 2200 ms come to 200 ms a tick.
TEST(SelfPlayShot, ComesTwoPointTwoSecondsAfterTheSetUp) {
    FlowGame g;
    g.first_rack();
    const auto set_up = g.p.ui.window.now();
    g.step_until([&] { return g.p.timers.ballrolling.enabled(); });
    EXPECT_EQ(g.p.ui.window.now() - set_up, 2200);
}

// Eight ticks are already counted when the strength changes. Without a restart the shot would come
// on the third tick after it; with one, ten more ticks pass quietly and the eleventh fires.
TEST(SelfPlayShot, WaitsAfreshAfterACommittedSliderChange) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    for (int i = 0; i < 8; ++i) p.timers.aimingque.tick();
    p.ui.strength.set_value(p.ui.strength.value() - 100);  // a committed change restarts the count
    for (int i = 0; i < 10; ++i) p.timers.aimingque.tick();
    EXPECT_TRUE(p.timers.aimingque.enabled());
    p.timers.aimingque.tick();
    EXPECT_TRUE(p.timers.ballrolling.enabled());
}

// A hundred ticks is about nine times the self-play count, so a countdown left running here would
// show.
TEST(InteractiveAiming, NeverShootsByItself) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    for (int i = 0; i < 100; ++i) p.timers.aimingque.tick();
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_EQ(p.score.shots, 0);
}

}  // namespace
}  // namespace qm
