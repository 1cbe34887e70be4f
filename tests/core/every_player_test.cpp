// A game for every player: a key ends the mouse wait, the trails panel is
// worked with the keys, the shot count stays in sight, a screen reader hears
// the balls and the sliders in a player's words, the balls survive a size
// change at any moment, and a store that fails is said in the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "aiming/drawing.h"
#include "flow/shot_cycle.h"
#include "flow_fixture.h"
#include "state/ball.h"

namespace qm {
namespace {

// ---- A key in the mouse wait ----

struct KeyCase {
    const char* name;
    std::function<void(FlowGame&)> to;  // brings the game to the moment of the key
    bool used;                          // the key ends the wait
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class AKey : public testing::TestWithParam<KeyCase> {};

TEST_P(AKey, EndsTheMouseWaitAndNothingElse) {
    FlowGame g;
    GetParam().to(g);
    Pool& p = g.p;
    const bool waiting = p.ready == 1;
    const double breaks = p.break_;
    EXPECT_EQ(p.window.user_key(), GetParam().used);
    if (GetParam().used) {
        ASSERT_TRUE(waiting);
        EXPECT_EQ(p.ready, 0);
        EXPECT_FALSE(p.movemouse.visible());
        EXPECT_TRUE(p.aimingque.enabled()) << "the next shot is set up";
        EXPECT_EQ(p.break_, breaks + 1);
    } else {
        EXPECT_EQ(p.break_, breaks);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AKey,
    testing::Values(KeyCase{"in_the_mouse_wait", [](FlowGame& g) { g.gentle_break(1); }, true},
                    KeyCase{"while_a_shot_is_aimed", [](FlowGame& g) { g.interactive_rack(); }, false},
                    KeyCase{"while_the_balls_roll",
                            [](FlowGame& g) {
                                g.interactive_rack();
                                g.gentle_shot();
                            },
                            false},
                    KeyCase{"after_a_shot_without_trails", [](FlowGame& g) { g.gentle_break(0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TheMouseWait, TellsAScreenReaderThatAKeyWorksToo) {
    FlowGame g;
    g.gentle_break(1);
    EXPECT_TRUE(g.p.movemouse.visible());
    EXPECT_EQ(g.p.movemouse.caption, "Move the mouse to erase trails and start the next shot.");
    EXPECT_EQ(g.p.window.spoken_description(g.p.movemouse), "Or press any key");
}

// ---- The trails panel from the keyboard ----

struct TrailsKeys : testing::Test {
    FlowGame g;
    Pool& p = g.p;
    void SetUp() override {
        g.interactive_rack();
        p.trail.click();
        ASSERT_TRUE(p.Option1.visible());
    }
};

TEST_F(TrailsKeys, TabAndTheArrowsMoveBetweenTheOptionsWithoutChoosing) {
    p.window.user_focus(p.Option1, /*by_key=*/true);
    EXPECT_EQ(p.window.focus(), &p.Option1);
    EXPECT_TRUE(p.window.user_arrow(p.Option1));
    EXPECT_EQ(p.window.focus(), &p.Option2);
    EXPECT_TRUE(p.window.user_arrow(p.Option2));
    EXPECT_EQ(p.window.focus(), &p.Option1);
    EXPECT_TRUE(p.Option1.visible() && p.Option2.visible()) << "the panel stays open";
    EXPECT_EQ(p.trails, 1);
    EXPECT_TRUE(p.Option1.selected());
}

TEST_F(TrailsKeys, SpaceOnAnOptionChoosesItAndGivesTheKeyboardBackToTrails) {
    p.window.user_focus(p.Option2, /*by_key=*/true);
    p.Option2.click();
    EXPECT_EQ(p.trails, 0);
    EXPECT_TRUE(p.Option2.selected());
    EXPECT_FALSE(p.Option2.visible());
    EXPECT_EQ(p.window.focus(), &p.trail);
}

TEST_F(TrailsKeys, AClickThatFocusesAnOptionStillChoosesItAtOnce) {
    p.window.user_focus(p.Option2);
    EXPECT_EQ(p.trails, 0);
    EXPECT_FALSE(p.Option1.visible());
    EXPECT_EQ(p.window.focus(), &p.trail) << "the keyboard is not left on a hidden option";
}

TEST_F(TrailsKeys, AnArrowOnAnythingButAnOptionIsNotTheWindowsToUse) {
    EXPECT_FALSE(p.window.user_arrow(p.trail));
    EXPECT_FALSE(p.window.user_arrow(p.qline));
}

// ---- The shot count ----

TEST(TheShotCount, ShowsTheShotAndTheCueBallsLostAndComesBackWithRetry) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.trails = 0;
    EXPECT_TRUE(p.shotcount.visible());
    EXPECT_EQ(p.shotcount.caption, "Shot 1");
    EXPECT_FALSE(p.penaltycount.visible());
    g.gentle_shot();
    EXPECT_EQ(p.shotcount.caption, "Shot 1") << "the shot that rolls";
    g.rest_ticks();
    ASSERT_TRUE(p.aimingque.enabled());
    EXPECT_EQ(p.shotcount.caption, "Shot 2");

    // The cue ball straight into the bottom-left pocket.
    p.b1x = p.Table.left() + 2 * p.ballradius;
    p.b1y = p.Table.top() + p.Table.height() - 2 * p.ballradius;
    for (Image* q : cue_pictures(p)) q->move(p.b1x - p.ballradius, p.b1y - p.ballradius);
    p.qline.set_value(5000 + 2356);  // down and to the left
    p.strength.set_value(p.strength.max());
    p.shoot.click();
    g.rest_ticks();
    ASSERT_EQ(p.penalties, 1);
    EXPECT_EQ(p.shots, 3) << "two shots and a cue ball lost";
    EXPECT_EQ(p.shotcount.caption, "Shot 3");
    EXPECT_TRUE(p.penaltycount.visible());
    EXPECT_EQ(p.penaltycount.caption, "Cue ball lost: +1");
    EXPECT_TRUE(p.penaltycount.announced && p.shotcount.announced);

    p.mulligan.click();
    EXPECT_EQ(p.penalties, 0);
    EXPECT_EQ(p.shotcount.caption, "Shot 2");
    EXPECT_FALSE(p.penaltycount.visible());
}

TEST(TheShotCount, IsNotShownInSelfPlayNorAfterTheGame) {
    FlowGame g;
    g.first_rack();
    EXPECT_FALSE(g.p.shotcount.visible());
    g.interactive_rack();
    erase_controls(g.p);
    EXPECT_FALSE(g.p.shotcount.visible());
    EXPECT_FALSE(g.p.penaltycount.visible());
}

// ---- What a screen reader hears ----

TEST(ScreenReader, HearsEachBallWhereItStandsOrThatItIsInAPocket) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    const auto& things = p.window.spoken_things();
    ASSERT_EQ(things.size(), 4u);
    EXPECT_EQ(things[0].name(), "Cue ball: on the table, 25% across, 50% down");
    EXPECT_EQ(things[1].name().rfind("Red ball: on the table, ", 0), 0u) << things[1].name();
    EXPECT_EQ(things[3].name().rfind("8-ball: on the table, 85% across", 0), 0u) << things[3].name();
    EXPECT_GT(things[3].place().width, 0);
    g.sink(p.b2x, p.ball2);
    EXPECT_EQ(things[1].name(), "Red ball: in a pocket");
    EXPECT_EQ(things[1].place().width, 0);
}

TEST(ScreenReader, ReadsAndSetsTheSlidersInDegreesAndPercent) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    Window& w = p.window;
    const SpokenValue* direction = w.spoken_value(p.qline);
    const SpokenValue* strength = w.spoken_value(p.strength);
    ASSERT_TRUE(direction && strength);
    struct Row {
        const char* name;
        const SpokenValue* value;
        ScrollBar& bar;
        int position;
        std::string said;
    };
    const Row rows[] = {{"straight_right", direction, p.qline, 5000, "0 degrees"},
                        {"straight_down", direction, p.qline, 5000 + 1571, "90 degrees"},
                        {"up", direction, p.qline, 5000 - 1571, "-90 degrees"},
                        {"wrapped_past_left", direction, p.qline, 5000 + 3500, "-159 degrees"},
                        {"weakest", strength, p.strength, p.strength.min(), "0%"},
                        {"strongest", strength, p.strength, p.strength.max(), "100%"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.bar.set_value(r.position);
        EXPECT_EQ(w.spoken_value_text(r.bar), r.said);
    }
    // Setting a value in the player's terms sets the slider, and the shot with it.
    p.qline.user_set(direction->position(90));
    EXPECT_EQ(p.qline.value(), 6571);
    EXPECT_NEAR(p.b1d, p.Pi / 2, 0.001);
    p.strength.user_set(strength->position(50));
    EXPECT_EQ(w.spoken_value_text(p.strength), "50%");
    EXPECT_EQ(p.b1s, p.strength.value());
}

TEST(ScreenReader, HearsTheMessagesAsSentences) {
    FlowGame g;
    Pool& p = g.p;
    for (Label* l : {&p.score2, &p.score3, &p.score4, &p.bigscore, &p.redfirst, &p.suddendeath, &p.movemouse})
        EXPECT_TRUE(l->announced) << l->name();
    EXPECT_EQ(p.window.spoken_name(p.score3), "WOW ... you scored only 3 shots !");
    EXPECT_EQ(p.window.spoken_name(p.score2), "** UNBELIEVABLE ** ONLY 2 SHOTS !");
}

// ---- The balls after a size change ----

struct SizeMoment {
    const char* name;
    std::function<void(FlowGame&)> to;
};
void PrintTo(const SizeMoment& c, std::ostream* os) { *os << c.name; }

class ASizeChange : public testing::TestWithParam<SizeMoment> {};

// Each ball on the table is on the screen at its place and the present size.
void expect_balls_painted(Pool& p) {
    const double balls[4][3] = {{p.b1x, p.b1y, p.ball1}, {p.b2x, p.b2y, p.ball2}, {p.b3x, p.b3y, p.ball3},
                                {p.b4x, p.b4y, p.ball4}};
    for (int n = 0; n < 4; ++n) {
        if (balls[n][2] != 1) continue;
        bool found = false;
        for (const Circle& c : p.window.intact_circles())
            found |= c.x == balls[n][0] - 8 && c.y == balls[n][1] - 8 && c.radius == p.ballskin;
        EXPECT_TRUE(found) << "ball " << n + 1;
    }
}

TEST_P(ASizeChange, LeavesEveryBallOnTheTablePaintedAtItsPlaceAndNewSize) {
    FlowGame g;
    GetParam().to(g);
    Pool& p = g.p;
    p.ball_size.click();
    p.ball_maker.user_set(p.ball_maker.value() + p.ball_maker.small_step());
    expect_balls_painted(p);
    p.ball_default.click();
    expect_balls_painted(p);
    p.pocket_size.click();
    p.pocket_maker.user_set(p.pocket_maker.value() - p.pocket_maker.small_step());
    expect_balls_painted(p);
}

INSTANTIATE_TEST_SUITE_P(Moments, ASizeChange,
                         testing::Values(SizeMoment{"in_the_mouse_wait", [](FlowGame& g) { g.gentle_break(1); }},
                                         SizeMoment{"at_a_game_over",
                                                    [](FlowGame& g) {
                                                        g.gentle_break(0);
                                                        g.sink(g.p.b4x, g.p.ball4);
                                                        g.p.ball8.show();
                                                        g.gentle_shot();
                                                        g.until_shot_settles();
                                                        ASSERT_EQ(g.p.rf, 1);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A store that fails ----

TEST(Preferences, ThatCannotBeKeptAreSaidInOneLineAndTheGameGoesOn) {
    HeadlessPlatform platform(1);
    platform.trouble = "Preferences will not be saved";
    Pool p(platform, Screen{});
    start_game(p);
    EXPECT_TRUE(p.prefsnote.visible());
    EXPECT_EQ(p.prefsnote.caption, "Preferences will not be saved");
    EXPECT_TRUE(p.prefsnote.announced);
    EXPECT_TRUE(p.Gamestart.enabled());
}

TEST(Preferences, ThatAreFineSayNothing) {
    FlowGame g;
    EXPECT_FALSE(g.p.prefsnote.visible());
}

}  // namespace
}  // namespace qm
