// The cycle of a shot: the panel for the first and later shots, SHOOT, the
// settling pause or the mouse wait, the scratched cue ball, and the help's OK.
#include <gtest/gtest.h>

#include <cmath>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/shot_cycle.h"
#include "flow_fixture.h"
#include "state/ball.h"

namespace qm {
namespace {

// What the panel shows while a shot is aimed: shown and enabled, per control.
struct PanelCase {
    const char* name;
    int shots_before;  // gentle shots already played in the rack
    bool both_reds;    // both reds still on the table
    bool change_target, restart, mulligan;
};

class ControlPanel : public testing::TestWithParam<PanelCase> {};

TEST_P(ControlPanel, ShowsEveryControlAndEnablesTheButtonsThatApplyToThisShot) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.trails = 0;
    const PanelCase& c = GetParam();
    if (!c.both_reds) g.sink(p.b3x, p.ball3);
    for (int i = 0; i < c.shots_before; ++i) {
        g.gentle_shot();
        g.rest_ticks();
        ASSERT_TRUE(p.aimingque.enabled());
    }
    for (const Control* k : std::initializer_list<const Control*>{
             &p.english, &p.bluedot, &p.engstick1, &p.engstick2, &p.shadow, &p.strength, &p.qline, &p.Label1,
             &p.Label2, &p.shoot, &p.help, &p.restart, &p.mulligan, &p.change_target, &p.Shape1, &p.Shape2,
             &p.Shape3, &p.Shape4, &p.Line1, &p.qstickpath})
        EXPECT_TRUE(k->visible()) << k->name();
    for (const Control* k : std::initializer_list<const Control*>{&p.strength, &p.qline, &p.shoot, &p.help})
        EXPECT_TRUE(k->enabled()) << k->name();
    EXPECT_FALSE(p.play.visible());
    EXPECT_TRUE(p.bluedot.draggable);
    EXPECT_TRUE(current_qball(p).visible());
    EXPECT_TRUE(current_qball(p).draggable);
    EXPECT_EQ(p.change_target.enabled(), c.change_target);
    EXPECT_EQ(p.restart.enabled(), c.restart);
    EXPECT_EQ(p.mulligan.enabled(), c.mulligan);
    EXPECT_EQ(p.window.focus(), &p.help);
}

INSTANTIATE_TEST_SUITE_P(Shots, ControlPanel,
                         testing::Values(PanelCase{"first_shot", 0, true, false, false, false},
                                         PanelCase{"second_shot", 1, true, true, true, true},
                                         PanelCase{"third_shot", 2, true, true, true, true},
                                         PanelCase{"second_shot_with_a_red_down", 1, false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControlPanel, FocusGoesToTheBallSizeSliderWhenItsPanelIsOpen) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.trails = 0;
    p.ball_maker.show();
    g.gentle_shot();
    g.rest_ticks();
    EXPECT_EQ(p.window.focus(), &p.help);  // SHOOT closed the panel
    p.ball_maker.show();
    p.aimingque.stop();
    prepare_next_shot(p);
    EXPECT_EQ(p.window.focus(), &p.ball_maker);
}

TEST(Shoot, LaunchesTheCueBallAndLeavesMostOfThePanelShownButDisabled) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ball_maker.show();
    p.pocket_maker.show();
    p.poolhelp.show();
    p.OK.show();
    p.strength.set_value(900);
    p.qline.set_value(5100);
    p.shoot.click();

    EXPECT_FALSE(p.aimingque.enabled());
    EXPECT_TRUE(p.ballrolling.enabled());
    EXPECT_EQ(p.shots, 1);
    EXPECT_EQ(p.n, 0);
    EXPECT_EQ(p.waiting, 0);
    EXPECT_EQ(p.aim, 3);  // reds up: a scratch on this shot only costs the penalty
    EXPECT_EQ(p.b1s, 900);
    EXPECT_NEAR(p.b1d, 0.1, 1e-12);
    for (const Control* k : std::initializer_list<const Control*>{&p.mulligan, &p.change_target, &p.qline,
                                                                   &p.strength, &p.shoot})
        EXPECT_FALSE(k->enabled()) << k->name();
    EXPECT_TRUE(p.restart.enabled());
    EXPECT_EQ(p.window.focus(), &p.help);
    for (const Control* k : std::initializer_list<const Control*>{&p.ball_maker, &p.pocket_maker, &p.poolhelp,
                                                                   &p.OK, &p.Line1, &p.qstickpath, &p.qball3})
        EXPECT_FALSE(k->visible()) << k->name();
    for (const Control* k : std::initializer_list<const Control*>{&p.english, &p.qline, &p.strength, &p.shoot,
                                                                   &p.restart, &p.Shape1})
        EXPECT_TRUE(k->visible()) << k->name();
    EXPECT_FALSE(p.qball3.draggable);
    EXPECT_FALSE(p.bluedot.draggable);
    // The painted cue ball takes the place of its picture as it rolls.
    p.ballrolling.tick();
    bool cue_painted = false;
    for (const Circle& c : p.window.intact_circles())
        if (c.fill == Rgb{230, 230, 230} && c.x == p.b1x - 8 && c.y == p.b1y - 8) cue_painted = true;
    EXPECT_TRUE(cue_painted);
}

// The end of a shot stops the cue ball and leaves the direction it last
// rolled in; a SHOOT before the first aiming tick must still play the sliders.
TEST(Shoot, RightAfterTheSetUpPlaysTheSlidersStrengthAndDirection) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.trails = 0;
    g.gentle_shot();  // leaves the strength slider at its minimum
    g.rest_ticks();
    ASSERT_TRUE(p.aimingque.enabled());
    const auto aiming_ticks = p.aimingque.ticks();
    p.shoot.click();
    EXPECT_EQ(p.aimingque.ticks(), aiming_ticks);
    EXPECT_EQ(p.b1s, p.strength.min());
    EXPECT_EQ(p.b1d, direction_of(p, p.qline.value()));
}

TEST(Shoot, RightAfterTheSetUpPlaysTheSpinsTheEnglishDotShows) {
    FlowGame g;
    g.gentle_break(0);
    Pool& p = g.p;
    ASSERT_TRUE(p.aimingque.enabled());
    // Spins left over from the last shot's contacts, then the set-up.
    p.aimingque.stop();
    p.b1spinx = 123;
    p.b1spiny = -45;
    p.b1spinz = 67;
    prepare_next_shot(p);
    p.shoot.click();
    // The dot rests 10 right of and 5 below the centre.
    EXPECT_DOUBLE_EQ(p.b1spinz, p.K * 10 * p.b1s);
    EXPECT_DOUBLE_EQ(p.b1spinx, -p.K * 5 * p.b1s * std::cos(p.b1d));
    EXPECT_DOUBLE_EQ(p.b1spiny, -p.K * 5 * p.b1s * std::sin(p.b1d));
}

TEST(Shoot, WithBothRedsDownAimsAtTheEightBall) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    g.sink(p.b2x, p.ball2);
    g.sink(p.b3x, p.ball3);
    p.shoot.click();
    EXPECT_EQ(p.aim, 4);
}

TEST(Shoot, RestartStaysEnabledWhileTheBallsRoll) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.shoot.click();
    for (int i = 0; i < 5; ++i) p.ballrolling.tick();
    EXPECT_TRUE(p.restart.enabled());
}

// How a shot that leaves the game going ends, by mode and trails.
struct SettleCase {
    const char* name;
    bool interactive;
    int trails;
    int rest_ticks;      // ticks that find the balls at rest before the next step
    bool waits_for_mouse;
};

class Settling : public testing::TestWithParam<SettleCase> {};

TEST_P(Settling, LeadsToTheNextShotAfterThePauseOrTheMouseMovement) {
    FlowGame g;
    const SettleCase& c = GetParam();
    g.rack(c.interactive);
    Pool& p = g.p;
    p.trails = c.trails;
    g.gentle_shot();
    ASSERT_TRUE(p.ballrolling.enabled());
    EXPECT_EQ(g.rest_ticks(), c.rest_ticks);
    EXPECT_FALSE(p.ballrolling.enabled());
    EXPECT_EQ(p.done + p.rf + p.sd, 0);
    EXPECT_EQ(int(p.ready), c.waits_for_mouse ? 1 : 0);
    EXPECT_EQ(p.movemouse.visible(), c.waits_for_mouse);
    EXPECT_EQ(p.aimingque.enabled(), !c.waits_for_mouse);
    EXPECT_EQ(p.break_, c.waits_for_mouse ? 1 : 2);
    if (c.waits_for_mouse) {
        // The controls stay shown; the trails stay until the mouse moves.
        EXPECT_TRUE(p.shoot.visible());
        p.window.user_mouse_move(10, 10);
        EXPECT_EQ(int(p.ready), 0);
        EXPECT_FALSE(p.movemouse.visible());
        EXPECT_TRUE(p.aimingque.enabled());
        EXPECT_EQ(p.break_, 2);
        // One movement prepares one shot.
        p.window.user_mouse_move(20, 20);
        EXPECT_EQ(p.break_, 2);
    }
    EXPECT_EQ(p.b2s + p.b3s + p.b4s, 0);
    // Set up or not, the cue ball's speed is the strength slider's for the next shot.
    EXPECT_EQ(p.b1s, c.waits_for_mouse && p.break_ == 1 ? 0 : p.strength.value());
}

INSTANTIATE_TEST_SUITE_P(Modes, Settling,
                         testing::Values(SettleCase{"interactive_trails_off", true, 0, 2, false},
                                         SettleCase{"interactive_trails_on", true, 1, 1, true},
                                         SettleCase{"self_play_trails_off", false, 0, 10, false},
                                         SettleCase{"self_play_trails_on_has_no_mouse_wait", false, 1, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MouseMovement, DoesNothingWhenNoShotWaitsForIt) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.window.user_mouse_move(10, 10);
    EXPECT_EQ(p.break_, 1);
    p.shoot.click();
    p.window.user_mouse_move(10, 10);
    EXPECT_TRUE(p.ballrolling.enabled());
    EXPECT_FALSE(p.aimingque.enabled());
}

TEST(ScratchedCueBall, WaitsAtThePocketUntilTheMouseMovesThenComesBackToItsSpot) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.trails = 1;
    p.shoot.click();
    // The cue ball drops during the shot.
    p.ballrolling.stop();
    p.b1s = p.b2s = p.b3s = p.b4s = 0;
    p.ball1 = 0;
    p.shots = p.shots + 1;
    p.qballdown.show();
    p.ballrolling.start();
    p.ballrolling.tick();
    EXPECT_EQ(int(p.ready), 1);
    EXPECT_TRUE(p.qballdown.visible());
    EXPECT_EQ(p.shots, 2);

    p.window.user_mouse_move(10, 10);
    EXPECT_FALSE(p.qballdown.visible());
    EXPECT_EQ(p.ball1, 1);
    EXPECT_DOUBLE_EQ(p.b1x, p.Table.left() + p.Table.width() / 4);
    EXPECT_DOUBLE_EQ(p.b1y, p.Table.top() + p.Table.height() / 2);
    EXPECT_EQ(p.sd, 0);
    EXPECT_TRUE(current_qball(p).visible());
}

TEST(ScratchedCueBall, ComesBackAfterTheSettlingPauseWithTrailsOff) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.trails = 0;
    p.shoot.click();
    p.b1s = p.b2s = p.b3s = p.b4s = 0;
    p.ball1 = 0;
    p.qballdown.show();
    p.ballrolling.tick();
    EXPECT_TRUE(p.qballdown.visible());
    EXPECT_EQ(p.ball1, 0);
    p.ballrolling.tick();
    EXPECT_FALSE(p.qballdown.visible());
    EXPECT_EQ(p.ball1, 1);
    EXPECT_DOUBLE_EQ(p.b1x, p.Table.left() + p.Table.width() / 4);
    EXPECT_EQ(p.xo1, p.b1x);
    EXPECT_TRUE(p.aimingque.enabled());
}

// Where a lost cue ball comes back when a ball lies on or touches its spot:
// the nearest place on the table's long axis through the spot that is clear
// of every ball, behind the spot first, then in front. The object balls lie
// at offsets from the spot in contact distances (1.05 ball diameters).
struct RespotCase {
    const char* name;
    bool small_table;  // 640 x 480 with the largest balls, else 1024 x 768 at the first-start size
    std::vector<std::pair<double, double>> balls;  // balls 2, 3, 4 as (dx, dy) from the spot
    int side;                                       // 0 on the spot, -1 behind it, 1 in front of it
};

class ScratchedCueBallSpot : public testing::TestWithParam<RespotCase> {};

TEST_P(ScratchedCueBallSpot, IsTheNearestClearPlaceOnTheLongAxisBehindTheSpotFirst) {
    const RespotCase& c = GetParam();
    StartedGame g(c.small_table ? Screen{640, 480, 15} : Screen{}, 1,
                  c.small_table ? std::optional<Prefs>(Prefs{1192, 495, 0}) : std::nullopt);
    Pool& p = g.p;
    p.Gamestart.stop();
    const double R = 1.05 * p.balldiameter;
    const double sx = p.Table.left() + p.Table.width() / 4, sy = p.Table.top() + p.Table.height() / 2;
    for (int n = 2; n <= 4; ++n) {
        BallRef b = ball(p, n);
        b.on = 0;
        b.x = 2 * p.scx;
        if (n - 2 < static_cast<int>(c.balls.size())) {
            b.on = 1;
            b.x = sx + c.balls[n - 2].first * R;
            b.y = sy + c.balls[n - 2].second * R;
        }
    }
    // Whether a cue ball at (x, sy) would lie on or touch a ball.
    auto blocked = [&](double x) {
        for (int n = 2; n <= 4; ++n) {
            const BallRef b = ball(p, n);
            if (b.on == 1 && std::hypot(x - b.x, sy - b.y) <= R) return true;
        }
        return false;
    };
    double left = 0, right = 1e9, y = sy;
    hand_limits(p, left, y);
    hand_limits(p, right, y);
    p.ball1 = 0;
    p.qballdown.show();
    return_scratched_cue_ball(p);

    EXPECT_EQ(p.ball1, 1);
    EXPECT_FALSE(p.qballdown.visible());
    EXPECT_EQ(p.b1y, sy);  // on the long axis
    EXPECT_EQ(p.xo1, p.b1x);
    EXPECT_FALSE(blocked(p.b1x));
    EXPECT_GE(p.b1x, left);  // where the ball in hand may stand
    EXPECT_LE(p.b1x, right);
    if (c.side == 0) {
        EXPECT_EQ(p.b1x, sx);
        return;
    }
    EXPECT_EQ(p.b1x < sx ? -1 : 1, c.side);
    // Nearest: a twip's gap is kept from the ball it clears, and every place
    // from the spot up to that gap is blocked; for a place in front, every
    // place behind the spot too.
    for (double x = sx; c.side * (p.b1x - x) > 1; x += c.side * 0.25) EXPECT_TRUE(blocked(x)) << x;
    EXPECT_TRUE(blocked(p.b1x - c.side * 1.001));
    if (c.side == 1) {
        for (double x = sx; x >= left; x -= 0.25) EXPECT_TRUE(blocked(x)) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScratchedCueBallSpot,
    testing::Values(
        RespotCase{"SpotClearOfEveryBall", false, {{3, 0}, {-3, 0.5}, {0, 1.5}}, 0},
        RespotCase{"BallJustClearOfTheSpot", false, {{1.001, 0}}, 0},
        RespotCase{"BallOnTheSpot", false, {{0, 0}}, -1},
        RespotCase{"BallOverlappingTheSpotFromInFront", false, {{0.999, 0}}, -1},
        RespotCase{"BallOverlappingTheSpotFromBehind", false, {{-0.5, 0}}, -1},
        RespotCase{"BallOffTheAxisOverTheSpot", false, {{0.3, -0.8}}, -1},
        RespotCase{"RowOfBallsBehindTheSpot", false, {{0, 0}, {-1.5, 0.2}, {-3, -0.3}}, -1},
        // The small table leaves 3.7 contact distances behind the spot.
        RespotCase{"BehindBlockedToTheCushionGoesInFront", true, {{-0.9, 0}, {-2.8, 0}}, 1},
        RespotCase{"InFrontPastTheBallThere", true, {{-0.9, 0}, {-2.8, 0}, {0.9, 0.3}}, 1}),
    [](const testing::TestParamInfo<RespotCase>& i) { return std::string(i.param.name); });

TEST(ShotSetUp, PutsTheEnglishDotBackATouchRightOfAndBelowTheCentre) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.trails = 0;
    const double cx = p.english.left() + p.english.width() / 2;
    const double cy = p.english.top() + p.english.height() / 2;
    EXPECT_DOUBLE_EQ(p.bluedot.left() + p.bluedot.width() / 2, cx + 10);
    EXPECT_DOUBLE_EQ(p.bluedot.top() + p.bluedot.height() / 2, cy + 5);
    p.window.user_drop(p.bluedot, cx - 300, cy - 200);
    g.gentle_shot();
    g.rest_ticks();
    EXPECT_DOUBLE_EQ(p.bluedot.left() + p.bluedot.width() / 2, cx + 10);
    EXPECT_DOUBLE_EQ(p.bluedot.top() + p.bluedot.height() / 2, cy + 5);
}

TEST(ShotSetUp, WipesTrailsAndPaintedBalls) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.window.set_fill({1, 2, 3});
    p.window.circle(p.Table.left() + 3000, p.Table.top() + 900, 100, {1, 2, 3});
    p.aimingque.stop();
    prepare_next_shot(p);
    for (const Circle& c : p.window.intact_circles()) EXPECT_FALSE(c.outline == (Rgb{1, 2, 3}));
}

TEST(ShotHelp, DisablesShootUntilItsOkUnlessTheBallsRoll) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.help.click();
    EXPECT_TRUE(p.poolhelp.visible());
    EXPECT_FALSE(p.shoot.enabled());
    p.OK.click();
    EXPECT_TRUE(p.shoot.enabled());
    EXPECT_FALSE(p.poolhelp.visible());
    EXPECT_FALSE(p.OK.visible());
    EXPECT_FALSE(p.qball_hint.visible());
    EXPECT_EQ(p.window.focus(), &p.help);

    p.shoot.click();
    p.poolhelp.show();
    p.OK.show();
    p.OK.click();
    EXPECT_FALSE(p.shoot.enabled());  // rolling: SHOOT stays off
}

TEST(ShotHelp, OpenedAndClosedDuringTheMouseWaitLeavesShootDisabled) {
    FlowGame g;
    g.gentle_break(1);
    Pool& p = g.p;
    ASSERT_EQ(p.ready, 1);
    const double shots = p.shots;
    for (Button* close : {&p.OK, &p.help}) {
        p.help.click();
        close->click();
        EXPECT_FALSE(p.shoot.enabled());
        p.shoot.click();
        EXPECT_EQ(p.shots, shots);  // no shot played from the wait
        EXPECT_FALSE(p.ballrolling.enabled());
    }
    p.window.user_mouse_move(3000, 3000);  // the movement still sets the next shot up
    EXPECT_EQ(p.ready, 0);
    EXPECT_TRUE(p.aimingque.enabled());
    EXPECT_TRUE(p.shoot.enabled());
}

TEST(EraseControls, HidesThePanelAndTheHelpAndStopsDragging) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.poolhelp.show();
    p.OK.show();
    p.qball_hint.show();
    erase_controls(p);
    for (const Control* k : std::initializer_list<const Control*>{
             &p.english, &p.bluedot, &p.engstick1, &p.engstick2, &p.shadow, &p.strength, &p.qline, &p.Label1,
             &p.Label2, &p.shoot, &p.help, &p.poolhelp, &p.OK, &p.qball_hint, &p.restart, &p.mulligan,
             &p.change_target, &p.Shape1, &p.Shape2, &p.Shape3, &p.Shape4, &p.Line1})
        EXPECT_FALSE(k->visible()) << k->name();
    for (const Control* k : std::initializer_list<const Control*>{&p.strength, &p.qline, &p.shoot})
        EXPECT_FALSE(k->enabled()) << k->name();
    EXPECT_FALSE(p.bluedot.draggable);
}

}  // namespace
}  // namespace qm
