// Racking: the first self-play game after start-up, the rack positions, the
// buttons that start a game in either mode, and a rack during the mouse wait.
#include <gtest/gtest.h>

#include <cmath>

#include "aiming/shot_controls.h"
#include "flow/rack.h"
#include "flow/shot_cycle.h"
#include "flow_fixture.h"

namespace qm {
namespace {

TEST(FirstRack, ComesTenthOfASecondAfterStartUpAsASelfPlayGame) {
    FlowGame g;
    Pool& p = g.p;
    EXPECT_TRUE(p.Gamestart.enabled());
    g.first_rack();
    EXPECT_EQ(p.window.now(), 100);
    EXPECT_FALSE(p.Gamestart.enabled());
    EXPECT_EQ(p.interactive, 0);
    EXPECT_TRUE(p.play.visible());
    EXPECT_TRUE(p.play.enabled());
    EXPECT_EQ(p.window.focus(), &p.play);
    EXPECT_EQ(p.play.caption, "CLICK HERE TO PLAY");
    for (const Control* c : std::initializer_list<const Control*>{&p.shoot, &p.qline, &p.strength, &p.english,
                                                                   &p.bluedot, &p.help, &p.restart, &p.mulligan,
                                                                   &p.change_target})
        EXPECT_FALSE(c->visible()) << c->name();
    // The break is being aimed: at the 8-ball, with the cue-ball picture on the table.
    EXPECT_TRUE(p.aimingque.enabled());
    EXPECT_EQ(p.break_, 1);
    EXPECT_EQ(p.aim, 4);
    EXPECT_EQ(p.shots, 0);
    EXPECT_TRUE(p.qball3.visible());  // the picture of the first-start ball size
    EXPECT_TRUE(p.qstickpath.visible());
    EXPECT_EQ(p.strength.value(), p.strength.max() - 2);
    EXPECT_NEAR(p.qline.value(), 5000, 70);
}

TEST(FirstRack, PutsTheBallsOnTheirSpots) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    const double l = p.Table.left(), t = p.Table.top(), w = p.Table.width(), h = p.Table.height();
    EXPECT_DOUBLE_EQ(p.b1x, l + w / 4);
    EXPECT_DOUBLE_EQ(p.b1y, t + h / 2);
    EXPECT_DOUBLE_EQ(p.b4x, l + 0.85 * w);
    EXPECT_DOUBLE_EQ(p.b4y, t + h / 2);
    EXPECT_EQ(p.balldiameter, 390);
    // The three object balls form a triangle with sides of 1.07 diameters.
    EXPECT_NEAR(std::hypot(p.b2x - p.b4x, p.b2y - p.b4y), 417.3, 1e-9);
    EXPECT_NEAR(std::hypot(p.b3x - p.b4x, p.b3y - p.b4y), 417.3, 1e-9);
    EXPECT_NEAR(std::hypot(p.b2x - p.b3x, p.b2y - p.b3y), 417.3, 1e-9);
    EXPECT_NEAR(p.b2x - p.b4x, 361.39, 0.005);
    EXPECT_LT(p.b2y, p.b3y);
    for (double f : {p.ball1, p.ball2, p.ball3, p.ball4}) EXPECT_EQ(f, 1);
    for (double v : {p.b2s, p.b3s, p.b4s, p.b2d, p.b3d, p.b4d, p.b2spinx, p.b3spiny, p.b4spinz}) EXPECT_EQ(v, 0);
    // The cue ball's shot follows the sliders and the english dot (10 right
    // of and 5 below the centre) from the set-up on.
    EXPECT_EQ(p.b1s, p.strength.max() - 2);
    EXPECT_EQ(p.b1d, direction_of(p, p.qline.value()));
    EXPECT_DOUBLE_EQ(p.b1spinz, p.K * 10 * p.b1s);
    EXPECT_DOUBLE_EQ(p.b1spinx, -p.K * 5 * p.b1s * std::cos(p.b1d));
}

TEST(FirstRack, PaintsBallsWithTheRacksOwnRadius) {
    FlowGame g;
    g.first_rack();
    g.step_until([&] { return g.p.aimingque.ticks() > 0; });
    // Ball radius 195 at the first-start size, screen 15360 twips wide: the
    // rack paints with 179 (a size change would paint with 185), the highlight
    // a third of the radius up and left of the ball's circle.
    const Pool& p = g.p;
    bool eight_ball = false, highlight = false;
    for (const Circle& c : p.window.intact_circles()) {
        EXPECT_EQ(c.radius == 179 || c.radius < 179 / 2, true) << c.radius;
        if (c.radius == 179 && c.x == p.b4x - 8 && c.y == p.b4y - 8) eight_ball = true;
        if (c.x == p.b4x - 8 - 65 && c.y == p.b4y - 8 - 65) highlight = true;
    }
    EXPECT_TRUE(eight_ball);
    EXPECT_TRUE(highlight);
}

TEST(PlayButton, RacksAnInteractiveGameWithThePanelForTheFirstShot) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    EXPECT_EQ(p.interactive, 1);
    EXPECT_FALSE(p.play.visible());
    EXPECT_TRUE(p.shoot.visible());
    EXPECT_TRUE(p.shoot.enabled());
    EXPECT_TRUE(p.restart.visible());
    EXPECT_FALSE(p.restart.enabled());
    EXPECT_FALSE(p.change_target.enabled());
    EXPECT_FALSE(p.mulligan.enabled());
    EXPECT_EQ(p.strength.value(), p.strength.max() - 2);
    EXPECT_NEAR(p.qline.value(), 5000, 70);  // turned towards the 8-ball
    EXPECT_EQ(p.window.focus(), &p.help);
}

// Each way of asking for a game: the mode asked for and the mode of the next rack.
struct StarterCase {
    const char* name;
    bool interactive_before;
    void (*ask)(Pool&);
    double wannaplay;
};

class GameStarter : public testing::TestWithParam<StarterCase> {};

TEST_P(GameStarter, StopsThePlayInProgressAndRacksInTheModeAskedFor) {
    FlowGame g;
    const StarterCase& c = GetParam();
    g.rack(c.interactive_before);
    g.mid_shot();
    Pool& p = g.p;
    p.shots = 3;
    c.ask(p);
    EXPECT_FALSE(p.ballrolling.enabled());
    EXPECT_FALSE(p.aimingque.enabled());
    EXPECT_TRUE(p.Gamestart.enabled());
    EXPECT_EQ(p.wannaplay, c.wannaplay);
    EXPECT_EQ(p.interactive, c.interactive_before ? 1 : 0);  // latched only by the rack
    p.Gamestart.tick();
    EXPECT_EQ(p.interactive, c.wannaplay);
    EXPECT_EQ(p.shots, 0);
    EXPECT_EQ(p.break_, 1);
    EXPECT_TRUE(p.aimingque.enabled());
    EXPECT_FALSE(p.Gamestart.enabled());
    EXPECT_EQ(p.shoot.visible(), c.wannaplay == 1);
    EXPECT_EQ(p.play.visible(), c.wannaplay == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GameStarter,
    testing::Values(StarterCase{"click_here_to_play", false, play_click, 1},
                    StarterCase{"rack_em_up_again_keeps_interactive", true, restart_click, 1},
                    StarterCase{"rack_em_up_again_keeps_self_play", false, restart_click, 0},
                    StarterCase{"self_play_from_interactive", true, selfplaymode_click, 0},
                    StarterCase{"self_play_from_self_play", false, selfplaymode_click, 0},
                    StarterCase{"play_again", true, replay_click, 1},
                    StarterCase{"self_play_mode", true, selfplay_click, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelfPlayButton, HidesTheShotControlsAtOnce) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.selfplaymode.click();
    for (const Control* c : std::initializer_list<const Control*>{&p.shoot, &p.qline, &p.strength, &p.english,
                                                                   &p.bluedot, &p.help, &p.restart, &p.mulligan})
        EXPECT_FALSE(c->visible()) << c->name();
}

TEST(RackEmUpAgain, AbandonsARollingShotWithoutJudgingIt) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.shoot.click();
    p.ballrolling.tick();
    ASSERT_TRUE(p.restart.enabled());
    p.restart.click();
    g.step_until([&] { return !p.Gamestart.enabled(); });
    EXPECT_EQ(p.shots, 0);
    EXPECT_EQ(p.interactive, 1);
    EXPECT_FALSE(p.redfirst.visible());
    EXPECT_FALSE(p.suddendeath.visible());
    EXPECT_FALSE(p.replay.visible());
}

TEST(Rack, ClearsMessagesMarkersFlagsAndPainting) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    for (Control* c : std::initializer_list<Control*>{&p.redfirst, &p.suddendeath, &p.score7, &p.redball31,
                                                      &p.redball6, &p.qballdown, &p.ball8, &p.replay})
        c->show();
    p.mrb3 = 1;
    p.mrb61 = 1;
    p.done = p.rf = p.sd = 1;
    p.window.set_fill({1, 2, 3});
    p.window.circle(500, 500, 100, {1, 2, 3});
    p.restart.enable();
    p.restart.show();
    p.restart.click();
    p.Gamestart.tick();
    for (const Control* c : std::initializer_list<const Control*>{&p.redfirst, &p.suddendeath, &p.score7,
                                                                   &p.redball31, &p.redball6, &p.qballdown,
                                                                   &p.ball8, &p.replay})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_EQ(p.mrb3, 0);
    EXPECT_EQ(int(p.mrb61), 0);
    EXPECT_EQ(p.done + p.rf + p.sd, 0);
    for (const Circle& c : p.window.intact_circles()) EXPECT_FALSE(c.outline == (Rgb{1, 2, 3}));
}

// A rack asked for from the keyboard while the game waits for a mouse
// movement ends that wait: the first movement of the new game prepares nothing.
TEST(Rack, EndsTheWaitForAMouseMovement) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    ASSERT_EQ(int(p.trails), 1);
    p.shoot.click();
    g.step_until([&] { return p.ready == 1; });
    ASSERT_TRUE(p.movemouse.visible());
    p.restart.click();
    g.step_until([&] { return !p.Gamestart.enabled(); });
    EXPECT_EQ(int(p.ready), 0);
    EXPECT_FALSE(p.movemouse.visible());
    EXPECT_EQ(p.break_, 1);

    const double qline = p.qline.value();
    p.window.user_mouse_move(100, 100);
    EXPECT_EQ(p.break_, 1);
    EXPECT_EQ(p.qline.value(), qline);
    EXPECT_FALSE(p.mulligan.enabled());  // still the first shot of the rack
}

TEST(Rack, TheModeSwitchDuringTheMouseWaitAlsoEndsIt) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.shoot.click();
    g.step_until([&] { return p.ready == 1; });
    p.selfplaymode.click();
    g.step_until([&] { return !p.Gamestart.enabled(); });
    EXPECT_EQ(int(p.ready), 0);
    EXPECT_FALSE(p.movemouse.visible());
    p.window.user_mouse_move(100, 100);
    EXPECT_EQ(p.break_, 1);
    EXPECT_EQ(p.interactive, 0);
}

}  // namespace
}  // namespace qm
