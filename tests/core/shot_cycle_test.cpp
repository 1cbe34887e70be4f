// The cycle of a shot: the panel for the first and later shots, SHOOT, the
// settling pause or the mouse wait, the scratched cue ball, and the help's OK.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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
    p.settings.trails = 0;
    const PanelCase& c = GetParam();
    if (!c.both_reds) g.sink(p.table.b3x, p.table.ball3);
    for (int i = 0; i < c.shots_before; ++i) {
        g.gentle_shot();
        g.rest_ticks();
        ASSERT_TRUE(p.timers.aimingque.enabled());
    }
    for (const Control* k : std::initializer_list<const Control*>{
             &p.ui.english, &p.ui.bluedot, &p.ui.engstick1, &p.ui.engstick2, &p.ui.shadow, &p.ui.strength, &p.ui.qline, &p.ui.Label1,
             &p.ui.Label2, &p.ui.shoot, &p.ui.help, &p.ui.restart, &p.ui.mulligan, &p.ui.change_target, &p.ui.Shape1, &p.ui.Shape2,
             &p.ui.Shape3, &p.ui.Shape4, &p.ui.Line1, &p.ui.qstickpath})
        EXPECT_TRUE(k->visible()) << k->name();
    for (const Control* k : std::initializer_list<const Control*>{&p.ui.strength, &p.ui.qline, &p.ui.shoot, &p.ui.help})
        EXPECT_TRUE(k->enabled()) << k->name();
    EXPECT_FALSE(p.ui.play.visible());
    EXPECT_TRUE(p.ui.bluedot.draggable);
    EXPECT_TRUE(current_qball(p.ui, p.table).visible());
    EXPECT_TRUE(current_qball(p.ui, p.table).draggable);
    EXPECT_EQ(p.ui.change_target.enabled(), c.change_target);
    EXPECT_EQ(p.ui.restart.enabled(), c.restart);
    EXPECT_EQ(p.ui.mulligan.enabled(), c.mulligan);
    // A rack starts with the ball in hand; after shots played with SHOOT alone, SHOOT.
    const Control* focused = c.shots_before == 0 ? static_cast<const Control*>(&current_qball(p.ui, p.table)) : &p.ui.shoot;
    EXPECT_EQ(p.ui.window.focus(), focused);
}

INSTANTIATE_TEST_SUITE_P(Shots, ControlPanel,
                         testing::Values(PanelCase{"first_shot", 0, true, false, false, false},
                                         PanelCase{"second_shot", 1, true, true, true, true},
                                         PanelCase{"third_shot", 2, true, true, true, true},
                                         PanelCase{"second_shot_with_a_red_down", 1, false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControlPanel, AfterAShotTheKeyboardGoesStraightToTheControlThatSetTheLastOneUp) {
    struct Row {
        const char* name;
        std::function<void(Pool&)> set_up;  // what the player does first, before SHOOT
        std::function<const Control*(Pool&)> focused;
    };
    const Row rows[] = {
        {"the_cue_ball_in_hand", [](Pool& p) { p.ui.window.user_step(current_qball(p.ui, p.table), 0, 1, false); },
         [](Pool& p) -> const Control* { return &current_qball(p.ui, p.table); }},
        {"the_english_dot", [](Pool& p) { p.ui.window.user_step(p.ui.bluedot, 1, 0, false); },
         [](Pool& p) -> const Control* { return &p.ui.bluedot; }},
        {"the_direction_slider", [](Pool& p) { p.ui.qline.user_set(p.ui.qline.value() + 2); },
         [](Pool& p) -> const Control* { return &p.ui.qline; }},
        {"shoot_at_once", [](Pool&) {}, [](Pool& p) -> const Control* { return &p.ui.shoot; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FlowGame g;
        g.interactive_rack();
        Pool& p = g.p;
        p.settings.trails = 0;
        r.set_up(p);
        p.ui.help.click();  // a button that sets nothing up is no shot's start
        p.ui.OK.click();
        g.gentle_shot();
        EXPECT_EQ(p.ui.window.focus(), &p.ui.help) << "while the balls roll";
        ASSERT_TRUE(g.step_until([&] { return p.timers.aimingque.enabled(); }));
        EXPECT_EQ(p.ui.window.focus(), r.focused(p));
    }
}

TEST(ControlPanel, FocusGoesToTheBallSizeSliderWhenItsPanelIsOpen) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.settings.trails = 0;
    p.ui.ball_maker.show();
    g.gentle_shot();
    g.rest_ticks();
    EXPECT_EQ(p.ui.window.focus(), &p.ui.shoot);  // SHOOT closed the panel, and set the shot up
    p.ui.ball_maker.show();
    p.timers.aimingque.stop();
    prepare_next_shot(p);
    EXPECT_EQ(p.ui.window.focus(), &p.ui.ball_maker);
}

TEST(Shoot, LaunchesTheCueBallAndLeavesMostOfThePanelShownButDisabled) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.ball_maker.show();
    p.ui.pocket_maker.show();
    p.ui.poolhelp.show();
    p.ui.OK.show();
    p.ui.strength.set_value(900);
    p.ui.qline.set_value(5100);
    p.ui.shoot.click();

    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_TRUE(p.timers.ballrolling.enabled());
    EXPECT_EQ(p.score.shots, 1);
    EXPECT_EQ(p.timers.n, 0);
    EXPECT_EQ(p.timers.gameover_wait, 0);
    EXPECT_EQ(p.score.aim, 3);  // reds up: a scratch on this shot only costs the penalty
    EXPECT_EQ(p.table.b1s, 900);
    EXPECT_NEAR(p.table.b1d, 0.1, 1e-12);
    for (const Control* k : std::initializer_list<const Control*>{&p.ui.mulligan, &p.ui.change_target, &p.ui.qline,
                                                                   &p.ui.strength, &p.ui.shoot})
        EXPECT_FALSE(k->enabled()) << k->name();
    EXPECT_TRUE(p.ui.restart.enabled());
    EXPECT_EQ(p.ui.window.focus(), &p.ui.help);
    for (const Control* k : std::initializer_list<const Control*>{&p.ui.ball_maker, &p.ui.pocket_maker, &p.ui.poolhelp,
                                                                   &p.ui.OK, &p.ui.Line1, &p.ui.qstickpath, &p.ui.qball3})
        EXPECT_FALSE(k->visible()) << k->name();
    for (const Control* k : std::initializer_list<const Control*>{&p.ui.english, &p.ui.qline, &p.ui.strength, &p.ui.shoot,
                                                                   &p.ui.restart, &p.ui.Shape1})
        EXPECT_TRUE(k->visible()) << k->name();
    EXPECT_FALSE(p.ui.qball3.draggable);
    EXPECT_FALSE(p.ui.bluedot.draggable);
    // The painted cue ball takes the place of its picture as it rolls.
    p.timers.ballrolling.tick();
    bool cue_painted = false;
    for (const Circle& c : p.ui.window.intact_circles())
        if (c.fill == Rgb{230, 230, 230} && c.x == p.table.b1x - 8 && c.y == p.table.b1y - 8) cue_painted = true;
    EXPECT_TRUE(cue_painted);
}

// The end of a shot stops the cue ball and leaves the direction it last
// rolled in; a SHOOT before the first aiming tick must still play the sliders.
TEST(Shoot, RightAfterTheSetUpPlaysTheSlidersStrengthAndDirection) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.settings.trails = 0;
    g.gentle_shot();  // leaves the strength slider at its minimum
    g.rest_ticks();
    ASSERT_TRUE(p.timers.aimingque.enabled());
    const auto aiming_ticks = p.timers.aimingque.ticks();
    p.ui.shoot.click();
    EXPECT_EQ(p.timers.aimingque.ticks(), aiming_ticks);
    EXPECT_EQ(p.table.b1s, p.ui.strength.min());
    EXPECT_EQ(p.table.b1d, direction_of(p.table, p.ui.qline.value()));
}

TEST(Shoot, RightAfterTheSetUpPlaysTheSpinsTheEnglishDotShows) {
    FlowGame g;
    g.gentle_break(0);
    Pool& p = g.p;
    ASSERT_TRUE(p.timers.aimingque.enabled());
    // Spins left over from the last shot's contacts, then the set-up.
    p.timers.aimingque.stop();
    p.table.b1spinx = 123;
    p.table.b1spiny = -45;
    p.table.b1spinz = 67;
    prepare_next_shot(p);
    p.ui.shoot.click();
    // The dot rests 10 right of and 5 below the centre.
    EXPECT_DOUBLE_EQ(p.table.b1spinz, p.table.K * 10 * p.table.b1s);
    EXPECT_DOUBLE_EQ(p.table.b1spinx, -p.table.K * 5 * p.table.b1s * std::cos(p.table.b1d));
    EXPECT_DOUBLE_EQ(p.table.b1spiny, -p.table.K * 5 * p.table.b1s * std::sin(p.table.b1d));
}

TEST(Shoot, WithBothRedsDownAimsAtTheEightBall) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    g.sink(p.table.b2x, p.table.ball2);
    g.sink(p.table.b3x, p.table.ball3);
    p.ui.shoot.click();
    EXPECT_EQ(p.score.aim, 4);
}

TEST(Shoot, RestartStaysEnabledWhileTheBallsRoll) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.shoot.click();
    for (int i = 0; i < 5; ++i) p.timers.ballrolling.tick();
    EXPECT_TRUE(p.ui.restart.enabled());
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
    p.settings.trails = c.trails;
    g.gentle_shot();
    ASSERT_TRUE(p.timers.ballrolling.enabled());
    EXPECT_EQ(g.rest_ticks(), c.rest_ticks);
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_EQ(p.score.done + p.score.rf + p.score.sd, 0);
    EXPECT_EQ(int(p.timers.ready), c.waits_for_mouse ? 1 : 0);
    EXPECT_EQ(p.ui.movemouse.visible(), c.waits_for_mouse);
    EXPECT_EQ(p.timers.aimingque.enabled(), !c.waits_for_mouse);
    EXPECT_EQ(p.score.break_, c.waits_for_mouse ? 1 : 2);
    if (c.waits_for_mouse) {
        // The controls stay shown; the trails stay until the mouse moves.
        EXPECT_TRUE(p.ui.shoot.visible());
        p.ui.window.user_mouse_move(10, 10);
        EXPECT_EQ(int(p.timers.ready), 0);
        EXPECT_FALSE(p.ui.movemouse.visible());
        EXPECT_TRUE(p.timers.aimingque.enabled());
        EXPECT_EQ(p.score.break_, 2);
        // One movement prepares one shot.
        p.ui.window.user_mouse_move(20, 20);
        EXPECT_EQ(p.score.break_, 2);
    }
    EXPECT_EQ(p.table.b2s + p.table.b3s + p.table.b4s, 0);
    // Set up or not, the cue ball's speed is the strength slider's for the next shot.
    EXPECT_EQ(p.table.b1s, c.waits_for_mouse && p.score.break_ == 1 ? 0 : p.ui.strength.value());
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
    p.ui.window.user_mouse_move(10, 10);
    EXPECT_EQ(p.score.break_, 1);
    p.ui.shoot.click();
    p.ui.window.user_mouse_move(10, 10);
    EXPECT_TRUE(p.timers.ballrolling.enabled());
    EXPECT_FALSE(p.timers.aimingque.enabled());
}

TEST(ScratchedCueBall, WaitsAtThePocketUntilTheMouseMovesThenComesBackToItsSpot) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.settings.trails = 1;
    p.ui.shoot.click();
    // The cue ball drops during the shot.
    p.timers.ballrolling.stop();
    p.table.b1s = p.table.b2s = p.table.b3s = p.table.b4s = 0;
    p.table.ball1 = 0;
    p.score.shots = p.score.shots + 1;
    p.ui.qballdown.show();
    p.timers.ballrolling.start();
    p.timers.ballrolling.tick();
    EXPECT_EQ(int(p.timers.ready), 1);
    EXPECT_TRUE(p.ui.qballdown.visible());
    EXPECT_EQ(p.score.shots, 2);

    p.ui.window.user_mouse_move(10, 10);
    EXPECT_FALSE(p.ui.qballdown.visible());
    EXPECT_EQ(p.table.ball1, 1);
    EXPECT_DOUBLE_EQ(p.table.b1x, p.ui.Table.left() + p.ui.Table.width() / 4);
    EXPECT_DOUBLE_EQ(p.table.b1y, p.ui.Table.top() + p.ui.Table.height() / 2);
    EXPECT_EQ(p.score.sd, 0);
    EXPECT_TRUE(current_qball(p.ui, p.table).visible());
}

TEST(ScratchedCueBall, ComesBackAfterTheSettlingPauseWithTrailsOff) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.settings.trails = 0;
    p.ui.shoot.click();
    p.table.b1s = p.table.b2s = p.table.b3s = p.table.b4s = 0;
    p.table.ball1 = 0;
    p.ui.qballdown.show();
    p.timers.ballrolling.tick();
    EXPECT_TRUE(p.ui.qballdown.visible());
    EXPECT_EQ(p.table.ball1, 0);
    p.timers.ballrolling.tick();
    EXPECT_FALSE(p.ui.qballdown.visible());
    EXPECT_EQ(p.table.ball1, 1);
    EXPECT_DOUBLE_EQ(p.table.b1x, p.ui.Table.left() + p.ui.Table.width() / 4);
    EXPECT_EQ(p.table.xo1, p.table.b1x);
    EXPECT_TRUE(p.timers.aimingque.enabled());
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
    p.timers.Gamestart.stop();
    const double R = 1.05 * p.table.balldiameter;
    const double sx = p.ui.Table.left() + p.ui.Table.width() / 4, sy = p.ui.Table.top() + p.ui.Table.height() / 2;
    for (int n = 2; n <= 4; ++n) {
        BallRef b = ball(p.table, n);
        b.on = 0;
        b.x = 2 * p.sizes.scx;
        if (n - 2 < static_cast<int>(c.balls.size())) {
            b.on = 1;
            b.x = sx + c.balls[n - 2].first * R;
            b.y = sy + c.balls[n - 2].second * R;
        }
    }
    // Whether a cue ball at (x, sy) would lie on or touch a ball.
    auto blocked = [&](double x) {
        for (int n = 2; n <= 4; ++n) {
            const BallRef b = ball(p.table, n);
            if (b.on == 1 && std::hypot(x - b.x, sy - b.y) <= R) return true;
        }
        return false;
    };
    double left = 0, right = 1e9, y = sy;
    hand_limits(p.ui, p.table, left, y);
    hand_limits(p.ui, p.table, right, y);
    p.table.ball1 = 0;
    p.ui.qballdown.show();
    return_scratched_cue_ball(p.ui, p.table);

    EXPECT_EQ(p.table.ball1, 1);
    EXPECT_FALSE(p.ui.qballdown.visible());
    EXPECT_EQ(p.table.b1y, sy);  // on the long axis
    EXPECT_EQ(p.table.xo1, p.table.b1x);
    EXPECT_FALSE(blocked(p.table.b1x));
    EXPECT_GE(p.table.b1x, left);  // where the ball in hand may stand
    EXPECT_LE(p.table.b1x, right);
    if (c.side == 0) {
        EXPECT_EQ(p.table.b1x, sx);
        return;
    }
    EXPECT_EQ(p.table.b1x < sx ? -1 : 1, c.side);
    // Nearest: a twip's gap is kept from the ball it clears, and every place
    // from the spot up to that gap is blocked; for a place in front, every
    // place behind the spot too.
    for (double x = sx; c.side * (p.table.b1x - x) > 1; x += c.side * 0.25) EXPECT_TRUE(blocked(x)) << x;
    EXPECT_TRUE(blocked(p.table.b1x - c.side * 1.001));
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
    p.settings.trails = 0;
    const double cx = p.ui.english.left() + p.ui.english.width() / 2;
    const double cy = p.ui.english.top() + p.ui.english.height() / 2;
    EXPECT_DOUBLE_EQ(p.ui.bluedot.left() + p.ui.bluedot.width() / 2, cx + 10);
    EXPECT_DOUBLE_EQ(p.ui.bluedot.top() + p.ui.bluedot.height() / 2, cy + 5);
    p.ui.window.user_drop(p.ui.bluedot, cx - 300, cy - 200);
    g.gentle_shot();
    g.rest_ticks();
    EXPECT_DOUBLE_EQ(p.ui.bluedot.left() + p.ui.bluedot.width() / 2, cx + 10);
    EXPECT_DOUBLE_EQ(p.ui.bluedot.top() + p.ui.bluedot.height() / 2, cy + 5);
}

TEST(ShotSetUp, WipesTrailsAndPaintedBalls) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.window.set_fill({1, 2, 3});
    p.ui.window.circle(p.ui.Table.left() + 3000, p.ui.Table.top() + 900, 100, {1, 2, 3});
    p.timers.aimingque.stop();
    prepare_next_shot(p);
    for (const Circle& c : p.ui.window.intact_circles()) EXPECT_FALSE(c.outline == (Rgb{1, 2, 3}));
}

TEST(ShotHelp, DisablesShootUntilItsOkUnlessTheBallsRoll) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.help.click();
    EXPECT_TRUE(p.ui.poolhelp.visible());
    EXPECT_FALSE(p.ui.shoot.enabled());
    p.ui.OK.click();
    EXPECT_TRUE(p.ui.shoot.enabled());
    EXPECT_FALSE(p.ui.poolhelp.visible());
    EXPECT_FALSE(p.ui.OK.visible());
    EXPECT_FALSE(p.ui.qball_hint.visible());
    EXPECT_EQ(p.ui.window.focus(), &p.ui.help);

    p.ui.shoot.click();
    p.ui.poolhelp.show();
    p.ui.OK.show();
    p.ui.OK.click();
    EXPECT_FALSE(p.ui.shoot.enabled());  // rolling: SHOOT stays off
}

TEST(ShotHelp, OpenedAndClosedDuringTheMouseWaitLeavesShootDisabled) {
    FlowGame g;
    g.gentle_break(1);
    Pool& p = g.p;
    ASSERT_EQ(p.timers.ready, 1);
    const double shots = p.score.shots;
    for (Button* close : {&p.ui.OK, &p.ui.help}) {
        p.ui.help.click();
        close->click();
        EXPECT_FALSE(p.ui.shoot.enabled());
        p.ui.shoot.click();
        EXPECT_EQ(p.score.shots, shots);  // no shot played from the wait
        EXPECT_FALSE(p.timers.ballrolling.enabled());
    }
    p.ui.window.user_mouse_move(3000, 3000);  // the movement still sets the next shot up
    EXPECT_EQ(p.timers.ready, 0);
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_TRUE(p.ui.shoot.enabled());
}

TEST(EraseControls, HidesThePanelAndTheHelpAndStopsDragging) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.poolhelp.show();
    p.ui.OK.show();
    p.ui.qball_hint.show();
    erase_controls(p.ui);
    for (const Control* k : std::initializer_list<const Control*>{
             &p.ui.english, &p.ui.bluedot, &p.ui.engstick1, &p.ui.engstick2, &p.ui.shadow, &p.ui.strength, &p.ui.qline, &p.ui.Label1,
             &p.ui.Label2, &p.ui.shoot, &p.ui.help, &p.ui.poolhelp, &p.ui.OK, &p.ui.qball_hint, &p.ui.restart, &p.ui.mulligan,
             &p.ui.change_target, &p.ui.Shape1, &p.ui.Shape2, &p.ui.Shape3, &p.ui.Shape4, &p.ui.Line1})
        EXPECT_FALSE(k->visible()) << k->name();
    for (const Control* k : std::initializer_list<const Control*>{&p.ui.strength, &p.ui.qline, &p.ui.shoot})
        EXPECT_FALSE(k->enabled()) << k->name();
    EXPECT_FALSE(p.ui.bluedot.draggable);
}

}  // namespace
}  // namespace qm
