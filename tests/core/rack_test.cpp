// Racking: the first self-play game after start-up, the rack positions, the
// buttons that start a game in either mode, and a rack during the mouse wait.
#include <gtest/gtest.h>

#include <cmath>

#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/rack.h"
#include "flow/shot_cycle.h"
#include "flow_fixture.h"

namespace qm {
namespace {

// Start-up itself arms Gamestart, and the rack that it triggers disarms it again, so the timer
// fires once per request. The window clock counts milliseconds, which makes the tenth of a second
// 100.
TEST(FirstRack, ComesTenthOfASecondAfterStartUpAsASelfPlayGame) {
    FlowGame g;
    Pool& p = g.p;
    EXPECT_TRUE(p.timers.Gamestart.enabled());
    g.first_rack();
    EXPECT_EQ(p.ui.window.now(), 100);
    EXPECT_FALSE(p.timers.Gamestart.enabled());
    EXPECT_EQ(p.mode.interactive, 0);
    EXPECT_TRUE(p.ui.play.visible());
    EXPECT_TRUE(p.ui.play.enabled());
    EXPECT_EQ(p.ui.window.focus(), &p.ui.play);
    EXPECT_EQ(p.ui.play.caption, "CLICK HERE TO PLAY");
    for (const Control* c : std::initializer_list<const Control*>{&p.ui.shoot, &p.ui.qline, &p.ui.strength, &p.ui.english,
                                                                   &p.ui.bluedot, &p.ui.help, &p.ui.restart, &p.ui.mulligan,
                                                                   &p.ui.change_target})
        EXPECT_FALSE(c->visible()) << c->name();
    // The break is being aimed: at the 8-ball, with the cue-ball picture on the table.
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_EQ(p.score.break_, 1);
    EXPECT_EQ(p.score.aim, 4);
    EXPECT_EQ(p.score.shots, 0);
    EXPECT_TRUE(p.ui.qball3.visible());  // the picture of the first-start ball size
    EXPECT_TRUE(p.ui.qstickpath.visible());
    // The strength slider starts two steps short of its maximum. The cue ball's speed b1s is read
    // from this slider, so the same value turns up again in the table's state.
    EXPECT_EQ(p.ui.strength.value(), p.ui.strength.max() - 2);
    // Cue ball and 8-ball are racked at the same height, so the line between them is level and
    // lies near 5000 on this slider. The value is held to within 70 and not pinned exactly.
    EXPECT_NEAR(p.ui.qline.value(), 5000, 70);
}

TEST(FirstRack, PutsTheBallsOnTheirSpots) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    // The expected spots are fractions of the Table control's own rectangle, so the test does not
    // depend on where the table lies in the window.
    const double l = p.ui.Table.left(), t = p.ui.Table.top(), w = p.ui.Table.width(), h = p.ui.Table.height();
    EXPECT_DOUBLE_EQ(p.table.b1x, l + w / 4);
    EXPECT_DOUBLE_EQ(p.table.b1y, t + h / 2);
    EXPECT_DOUBLE_EQ(p.table.b4x, l + 0.85 * w);
    EXPECT_DOUBLE_EQ(p.table.b4y, t + h / 2);
    // The triangle's side follows from this size: 1.07 * 390 = 417.3. A different starting
    // diameter would change the distances checked below as well.
    EXPECT_EQ(p.table.balldiameter, 390);
    // The three object balls form a triangle with sides of 1.07 diameters.
    EXPECT_NEAR(std::hypot(p.table.b2x - p.table.b4x, p.table.b2y - p.table.b4y), 417.3, 1e-9);
    EXPECT_NEAR(std::hypot(p.table.b3x - p.table.b4x, p.table.b3y - p.table.b4y), 417.3, 1e-9);
    EXPECT_NEAR(std::hypot(p.table.b2x - p.table.b3x, p.table.b2y - p.table.b3y), 417.3, 1e-9);
    // The height of an equilateral triangle with side 417.3 is 417.3 * cos(30°) = 361.39. The
    // positive sign puts ball 2 beyond the 8-ball as seen from the cue ball, so the 8-ball is the
    // tip that faces the break. Since y grows downwards, ball 2 is the upper of the back pair.
    EXPECT_NEAR(p.table.b2x - p.table.b4x, 361.39, 0.005);
    EXPECT_LT(p.table.b2y, p.table.b3y);
    for (double f : {p.table.ball1, p.table.ball2, p.table.ball3, p.table.ball4}) EXPECT_EQ(f, 1);
    // Speed and direction are checked for all three object balls, spin by one axis for each ball.
    for (double v : {p.table.b2s, p.table.b3s, p.table.b4s, p.table.b2d, p.table.b3d, p.table.b4d, p.table.b2spinx, p.table.b3spiny, p.table.b4spinz}) EXPECT_EQ(v, 0);
    // The cue ball's shot follows the sliders and the english dot (10 right
    // of and 5 below the centre) from the set-up on.
    EXPECT_EQ(p.table.b1s, p.ui.strength.max() - 2);
    // Exact equality is meant here: the stored direction has to be what direction_of gives for the
    // slider's present value, not merely close to it.
    EXPECT_EQ(p.table.b1d, direction_of(p.table, p.ui.qline.value()));
    // The sideways offset of 10 goes into b1spinz whole. The offset of 5 below the centre goes
    // into b1spinx with a minus sign and is scaled by the cosine of the aim. Both grow with the
    // speed b1s.
    EXPECT_DOUBLE_EQ(p.table.b1spinz, p.table.K * 10 * p.table.b1s);
    EXPECT_DOUBLE_EQ(p.table.b1spinx, -p.table.K * 5 * p.table.b1s * std::cos(p.table.b1d));
}

TEST(FirstRack, PaintsBallsWithTheRacksOwnRadius) {
    FlowGame g;
    g.first_rack();
    // The circles are read after aimingque has ticked at least once, so the rack's painting must
    // still be there when the aiming has begun.
    g.step_until([&] { return g.p.timers.aimingque.ticks() > 0; });
    // Ball radius 195 at the first-start size, screen 15360 twips wide: the
    // rack paints with 179 (a size change would paint with 185), the highlight
    // a third of the radius up and left of the ball's circle.
    const Pool& p = g.p;
    bool eight_ball = false, highlight = false;
    for (const Circle& c : p.ui.window.intact_circles()) {
        // A circle has to be a ball of exactly 179 or a small detail: 179 / 2 is integer division,
        // so the detail's radius must be below 89. One ball painted with 185 would fail here even
        // if both positions looked for below were found.
        EXPECT_EQ(c.radius == 179 || c.radius < 179 / 2, true) << c.radius;
        if (c.radius == 179 && c.x == p.table.b4x - 8 && c.y == p.table.b4y - 8) eight_ball = true;
        // The 65 is a third of the ball radius, 195 / 3, not of the painted radius 179, which
        // would give 59. It is taken from the circle's centre, which itself lies 8 up and left of
        // the ball's position.
        if (c.x == p.table.b4x - 8 - 65 && c.y == p.table.b4y - 8 - 65) highlight = true;
    }
    EXPECT_TRUE(eight_ball);
    EXPECT_TRUE(highlight);
}

TEST(PlayButton, RacksAnInteractiveGameWithThePanelForTheFirstShot) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    EXPECT_EQ(p.mode.interactive, 1);
    EXPECT_FALSE(p.ui.play.visible());
    EXPECT_TRUE(p.ui.shoot.visible());
    EXPECT_TRUE(p.ui.shoot.enabled());
    EXPECT_TRUE(p.ui.restart.visible());
    // Restart is shown but stays disabled until a shot has been played; the tests that click it
    // during a shot rely on that shot having enabled it.
    EXPECT_FALSE(p.ui.restart.enabled());
    EXPECT_FALSE(p.ui.change_target.enabled());
    EXPECT_FALSE(p.ui.mulligan.enabled());
    EXPECT_EQ(p.ui.strength.value(), p.ui.strength.max() - 2);
    EXPECT_NEAR(p.ui.qline.value(), 5000, 70);  // turned towards the 8-ball
    // The focus goes to the cue-ball picture here, whereas a self-play rack gives it to the play
    // button.
    EXPECT_EQ(p.ui.window.focus(), &current_qball(p.ui, p.table));
}

// Each way of asking for a game: the mode asked for and the mode of the next rack.
struct StarterCase {
    // This becomes the suffix of the generated test's name, so it must be unique and may hold
    // letters, digits and underscores but no spaces.
    const char* name;
    bool interactive_before;
    // A plain function pointer, so a case can be written as a lambda without captures; the unary +
    // in the table makes the conversion explicit.
    void (*ask)(Pool&);
    // 1 asks for an interactive game, 0 for self-play. It is compared with mode.wannaplay right
    // after the request and with mode.interactive after the rack.
    double wannaplay;
};

class GameStarter : public testing::TestWithParam<StarterCase> {};

// A request works in two stages. The click handler stops the running timers, notes the wish in
// wannaplay and arms Gamestart; the Gamestart tick then racks and copies the wish into
// interactive. The checks on either side of the tick keep these stages apart.
TEST_P(GameStarter, StopsThePlayInProgressAndRacksInTheModeAskedFor) {
    FlowGame g;
    const StarterCase& c = GetParam();
    g.rack(c.interactive_before);
    g.mid_shot();
    Pool& p = g.p;
    // A count other than zero, so that the zero after the rack proves a reset.
    p.score.shots = 3;
    c.ask(p);
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_TRUE(p.timers.Gamestart.enabled());
    EXPECT_EQ(p.mode.wannaplay, c.wannaplay);
    EXPECT_EQ(p.mode.interactive, c.interactive_before ? 1 : 0);  // latched only by the rack
    // The tick is called directly, so the rack happens without moving the clock and nothing else
    // can run between the two sets of checks.
    p.timers.Gamestart.tick();
    EXPECT_EQ(p.mode.interactive, c.wannaplay);
    EXPECT_EQ(p.score.shots, 0);
    EXPECT_EQ(p.score.break_, 1);
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_FALSE(p.timers.Gamestart.enabled());
    EXPECT_EQ(p.ui.shoot.visible(), c.wannaplay == 1);
    EXPECT_EQ(p.ui.play.visible(), c.wannaplay == 0);
}

// restart_click is the handler that is not given the mode, so it has to keep the one in force;
// that is why it appears once from each mode. The others are handed p.mode and set the wish
// themselves.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GameStarter,
    testing::Values(StarterCase{"click_here_to_play", false, +[](Pool& p) { play_click(p.ui, p.timers, p.mode, p.playback); }, 1},
                    StarterCase{"rack_em_up_again_keeps_interactive", true, +[](Pool& p) { restart_click(p.ui, p.timers, p.playback); }, 1},
                    StarterCase{"rack_em_up_again_keeps_self_play", false, +[](Pool& p) { restart_click(p.ui, p.timers, p.playback); }, 0},
                    StarterCase{"self_play_from_interactive", true, +[](Pool& p) { selfplaymode_click(p.ui, p.timers, p.mode, p.playback); }, 0},
                    StarterCase{"self_play_from_self_play", false, +[](Pool& p) { selfplaymode_click(p.ui, p.timers, p.mode, p.playback); }, 0},
                    StarterCase{"play_again", true, +[](Pool& p) { replay_click(p.ui, p.timers, p.mode, p.playback); }, 1},
                    StarterCase{"self_play_mode", true, +[](Pool& p) { selfplay_click(p.ui, p.timers, p.mode, p.playback); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelfPlayButton, HidesTheShotControlsAtOnce) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.selfplaymode.click();
    // No timer is stepped between the click and this check, so the handler itself must hide the
    // controls and not leave it to the rack that follows.
    for (const Control* c : std::initializer_list<const Control*>{&p.ui.shoot, &p.ui.qline, &p.ui.strength, &p.ui.english,
                                                                   &p.ui.bluedot, &p.ui.help, &p.ui.restart, &p.ui.mulligan})
        EXPECT_FALSE(c->visible()) << c->name();
}

TEST(RackEmUpAgain, AbandonsARollingShotWithoutJudgingIt) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.shoot.click();
    // One tick puts the balls in motion, leaving the shot unfinished when restart is clicked.
    p.timers.ballrolling.tick();
    ASSERT_TRUE(p.ui.restart.enabled());
    p.ui.restart.click();
    // The rack disarms Gamestart, so waiting for the timer to go off stops just after the new rack
    // is set up.
    g.step_until([&] { return !p.timers.Gamestart.enabled(); });
    EXPECT_EQ(p.score.shots, 0);
    EXPECT_EQ(p.mode.interactive, 1);
    EXPECT_FALSE(p.ui.redfirst.visible());
    EXPECT_FALSE(p.ui.suddendeath.visible());
    EXPECT_FALSE(p.ui.replay.visible());
}

TEST(Rack, ClearsMessagesMarkersFlagsAndPainting) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    // Everything a finished game could leave on the screen or in the flags is set by hand, so the
    // test needs no particular course of play.
    for (Control* c : std::initializer_list<Control*>{&p.ui.redfirst, &p.ui.suddendeath, &p.ui.score7, &p.ui.redball31,
                                                      &p.ui.redball6, &p.ui.qballdown, &p.ui.ball8, &p.ui.replay})
        c->show();
    p.retry.mrb3 = 1;
    p.retry.mrb61 = 1;
    p.score.done = p.score.rf = p.score.sd = 1;
    // This colour serves as a marker: after the rack, no surviving circle may have it as its
    // outline.
    p.ui.window.set_fill({1, 2, 3});
    p.ui.window.circle(500, 500, 100, {1, 2, 3});
    // The self-play rack hid this button, so it is enabled and shown by hand before the click.
    p.ui.restart.enable();
    p.ui.restart.show();
    p.ui.restart.click();
    p.timers.Gamestart.tick();
    for (const Control* c : std::initializer_list<const Control*>{&p.ui.redfirst, &p.ui.suddendeath, &p.ui.score7,
                                                                   &p.ui.redball31, &p.ui.redball6, &p.ui.qballdown,
                                                                   &p.ui.ball8, &p.ui.replay})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_EQ(p.retry.mrb3, 0);
    EXPECT_EQ(int(p.retry.mrb61), 0);
    EXPECT_EQ(p.score.done + p.score.rf + p.score.sd, 0);
    for (const Circle& c : p.ui.window.intact_circles()) EXPECT_FALSE(c.outline == (Rgb{1, 2, 3}));
}

// A rack asked for from the keyboard while the game waits for a mouse
// movement ends that wait: the first movement of the new game prepares nothing.
TEST(Rack, EndsTheWaitForAMouseMovement) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    // The mouse wait that this test needs is reached with trails at 1, so a different default
    // stops the test here instead of stalling it below.
    ASSERT_EQ(int(p.settings.trails), 1);
    p.ui.shoot.click();
    g.step_until([&] { return p.timers.ready == 1; });
    ASSERT_TRUE(p.ui.movemouse.visible());
    p.ui.restart.click();
    g.step_until([&] { return !p.timers.Gamestart.enabled(); });
    EXPECT_EQ(int(p.timers.ready), 0);
    EXPECT_FALSE(p.ui.movemouse.visible());
    EXPECT_EQ(p.score.break_, 1);

    // The aim is remembered because a movement that still ended the old wait would prepare another
    // shot, which could show in the slider as well as in break_.
    const double qline = p.ui.qline.value();
    p.ui.window.user_mouse_move(100, 100);
    EXPECT_EQ(p.score.break_, 1);
    EXPECT_EQ(p.ui.qline.value(), qline);
    EXPECT_FALSE(p.ui.mulligan.enabled());  // still the first shot of the rack
}

TEST(Rack, TheModeSwitchDuringTheMouseWaitAlsoEndsIt) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.ui.shoot.click();
    g.step_until([&] { return p.timers.ready == 1; });
    p.ui.selfplaymode.click();
    g.step_until([&] { return !p.timers.Gamestart.enabled(); });
    EXPECT_EQ(int(p.timers.ready), 0);
    EXPECT_FALSE(p.ui.movemouse.visible());
    // The movement comes after the new rack, when a wait left over from the abandoned game would
    // still react to it and move break_ on from 1.
    p.ui.window.user_mouse_move(100, 100);
    EXPECT_EQ(p.score.break_, 1);
    EXPECT_EQ(p.mode.interactive, 0);
}

}  // namespace
}  // namespace qm
