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
// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failed
// case, where it would otherwise dump the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class AKey : public testing::TestWithParam<KeyCase> {};

TEST_P(AKey, EndsTheMouseWaitAndNothingElse) {
    FlowGame g;
    GetParam().to(g);
    Pool& p = g.p;
    // Both values are taken before the key, because a key that is used clears ready and adds one
    // to break_.
    const bool waiting = p.timers.ready == 1;
    const double breaks = p.score.break_;
    EXPECT_EQ(p.ui.window.user_key(), GetParam().used);
    if (GetParam().used) {
        ASSERT_TRUE(waiting);
        EXPECT_EQ(p.timers.ready, 0);
        EXPECT_FALSE(p.ui.movemouse.visible());
        EXPECT_TRUE(p.timers.aimingque.enabled()) << "the next shot is set up";
        // Setting up the next shot is what raises break_, so exactly one more shows that the key
        // set up one shot and not two.
        EXPECT_EQ(p.score.break_, breaks + 1);
    } else {
        // A key that is not used must not set up a shot either, so break_ stays as it was.
        EXPECT_EQ(p.score.break_, breaks);
    }
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores, hence no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Moments, AKey,
    testing::Values(KeyCase{"in_the_mouse_wait", [](FlowGame& g) { g.gentle_break(1); }, true},
                    KeyCase{"while_a_shot_is_aimed", [](FlowGame& g) { g.interactive_rack(); }, false},
                    KeyCase{"while_the_balls_roll",
                            [](FlowGame& g) {
                                g.interactive_rack();
                                // The shot is fired but no tick follows, so the balls are still
                                // rolling when the key arrives.
                                g.gentle_shot();
                            },
                            false},
                    KeyCase{"after_a_shot_without_trails", [](FlowGame& g) { g.gentle_break(0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TheMouseWait, TellsAScreenReaderThatAKeyWorksToo) {
    FlowGame g;
    g.gentle_break(1);
    EXPECT_TRUE(g.p.ui.movemouse.visible());
    EXPECT_EQ(g.p.ui.movemouse.caption, "Move the mouse to erase trails and start the next shot.");
    EXPECT_EQ(g.p.ui.window.spoken_description(g.p.ui.movemouse), "Or press any key");
}

// ---- The trails panel from the keyboard ----

struct TrailsKeys : testing::Test {
    // The game must be declared before the reference below, since members are initialised in order
    // and p binds to g.p.
    FlowGame g;
    Pool& p = g.p;
    void SetUp() override {
        g.interactive_rack();
        p.ui.trail.click();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a closed
        // panel.
        ASSERT_TRUE(p.ui.Option1.visible());
    }
};

TEST_F(TrailsKeys, TabAndTheArrowsMoveBetweenTheOptionsWithoutChoosing) {
    // Focus that arrives by key only moves. The same call without by_key also chooses the option,
    // as a later test shows.
    p.ui.window.user_focus(p.ui.Option1, /*by_key=*/true);
    EXPECT_EQ(p.ui.window.focus(), &p.ui.Option1);
    EXPECT_TRUE(p.ui.window.user_arrow(p.ui.Option1));
    EXPECT_EQ(p.ui.window.focus(), &p.ui.Option2);
    // The arrow goes round: from the second option it returns to the first.
    EXPECT_TRUE(p.ui.window.user_arrow(p.ui.Option2));
    EXPECT_EQ(p.ui.window.focus(), &p.ui.Option1);
    EXPECT_TRUE(p.ui.Option1.visible() && p.ui.Option2.visible()) << "the panel stays open";
    EXPECT_EQ(p.settings.trails, 1);
    EXPECT_TRUE(p.ui.Option1.selected());
}

TEST_F(TrailsKeys, SpaceOnAnOptionChoosesItAndGivesTheKeyboardBackToTrails) {
    p.ui.window.user_focus(p.ui.Option2, /*by_key=*/true);
    p.ui.Option2.click();
    EXPECT_EQ(p.settings.trails, 0);
    EXPECT_TRUE(p.ui.Option2.selected());
    EXPECT_FALSE(p.ui.Option2.visible());
    EXPECT_EQ(p.ui.window.focus(), &p.ui.trail);
}

TEST_F(TrailsKeys, AClickThatFocusesAnOptionStillChoosesItAtOnce) {
    // Option2 turns trails off, so the choice can be read from the setting at once, with no
    // click() after the focus.
    p.ui.window.user_focus(p.ui.Option2);
    EXPECT_EQ(p.settings.trails, 0);
    EXPECT_FALSE(p.ui.Option1.visible());
    EXPECT_EQ(p.ui.window.focus(), &p.ui.trail) << "the keyboard is not left on a hidden option";
}

TEST_F(TrailsKeys, AnArrowOnAnythingButAnOptionIsNotTheWindowsToUse) {
    EXPECT_FALSE(p.ui.window.user_arrow(p.ui.trail));
    EXPECT_FALSE(p.ui.window.user_arrow(p.ui.qline));
}

// ---- The shot count ----

TEST(TheShotCount, ShowsTheShotAndTheCueBallsLostAndComesBackWithRetry) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    // With trails off, a finished shot leads straight to the next aiming. With trails on it would
    // stop in the mouse wait and the aimingque check below would fail.
    p.settings.trails = 0;
    EXPECT_TRUE(p.ui.shotcount.visible());
    EXPECT_EQ(p.ui.shotcount.caption, "Shot 1");
    EXPECT_FALSE(p.ui.penaltycount.visible());
    // This only fires the shot. No tick has run yet, so the caption is read while the balls roll.
    g.gentle_shot();
    EXPECT_EQ(p.ui.shotcount.caption, "Shot 1") << "the shot that rolls";
    g.rest_ticks();
    ASSERT_TRUE(p.timers.aimingque.enabled());
    EXPECT_EQ(p.ui.shotcount.caption, "Shot 2");

    // The cue ball straight into the bottom-left pocket.
    p.table.b1x = p.ui.Table.left() + 2 * p.table.ballradius;
    // y grows downwards, so top plus height is the lower edge. The centre ends up two radii in
    // from the left and lower edges.
    p.table.b1y = p.ui.Table.top() + p.ui.Table.height() - 2 * p.table.ballradius;
    // A picture is placed by its top left corner, one radius left of and above the ball's centre.
    // All the pictures are moved, so it doesn't matter which one fits the present ball size.
    for (Image* q : cue_pictures(p.ui)) q->move(p.table.b1x - p.table.ballradius, p.table.b1y - p.table.ballradius);
    // The slider counts thousandths of a radian from 5000, which is straight right. 2356 is 2.356
    // radians or 135 degrees, turning from right through down towards left.
    p.ui.qline.set_value(5000 + 2356);  // down and to the left
    p.ui.strength.set_value(p.ui.strength.max());
    p.ui.shoot.click();
    g.rest_ticks();
    ASSERT_EQ(p.score.penalties, 1);
    EXPECT_EQ(p.score.shots, 3) << "two shots and a cue ball lost";
    // The caption leaves the penalty out: 3 counted, less 1 penalty, makes 2 shots played, so the
    // next is shot 3. The lost ball appears only in the label beside it.
    EXPECT_EQ(p.ui.shotcount.caption, "Shot 3");
    EXPECT_TRUE(p.ui.penaltycount.visible());
    EXPECT_EQ(p.ui.penaltycount.caption, "Cue ball lost: +1");
    EXPECT_TRUE(p.ui.penaltycount.announced && p.ui.shotcount.announced);

    // Retry takes back the penalty together with the shot that caused it, so the count returns to
    // the shot about to be replayed.
    p.ui.mulligan.click();
    EXPECT_EQ(p.score.penalties, 0);
    EXPECT_EQ(p.ui.shotcount.caption, "Shot 2");
    EXPECT_FALSE(p.ui.penaltycount.visible());
}

TEST(TheShotCount, IsNotShownInSelfPlayNorAfterTheGame) {
    FlowGame g;
    g.first_rack();
    EXPECT_FALSE(g.p.ui.shotcount.visible());
    g.interactive_rack();
    // Called directly, in place of playing a game to its end.
    erase_controls(g.p.ui);
    EXPECT_FALSE(g.p.ui.shotcount.visible());
    EXPECT_FALSE(g.p.ui.penaltycount.visible());
}

// ---- What a screen reader hears ----

TEST(ScreenReader, HearsEachBallWhereItStandsOrThatItIsInAPocket) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    // The order is cue ball, the two reds, then the 8-ball. Each name() is worked out when it is
    // called, so the later changes to the table show without fetching the list again.
    const auto& things = p.ui.window.spoken_things();
    ASSERT_EQ(things.size(), 4u);
    EXPECT_EQ(things[0].name(), "Cue ball: on the table, 25.0% across, 50.0% down");
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // tenths and the height open.
    EXPECT_EQ(things[3].name().rfind("8-ball: on the table, 85.", 0), 0u) << things[3].name();
    EXPECT_GT(things[3].place().width, 0);
    // The reds are told apart by where they stand: racked one above the other, then side by side.
    ASSERT_LT(p.table.b2y, p.table.b3y);
    EXPECT_EQ(things[1].name().rfind("Upper red ball: on the table, ", 0), 0u) << things[1].name();
    EXPECT_EQ(things[2].name().rfind("Lower red ball: on the table, ", 0), 0u) << things[2].name();
    p.table.b2x -= 4 * p.table.balldiameter;
    EXPECT_EQ(things[1].name().rfind("Left red ball: on the table, ", 0), 0u) << things[1].name();
    EXPECT_EQ(things[2].name().rfind("Right red ball: on the table, ", 0), 0u) << things[2].name();
    // sink() clears the ball's flag and moves its x off the table. With one red left there is
    // nothing to tell apart, so the other loses its Left or Right as well.
    g.sink(p.table.b2x, p.table.ball2);
    EXPECT_EQ(things[1].name(), "Red ball: in a pocket");
    EXPECT_EQ(things[2].name().rfind("Red ball: on the table, ", 0), 0u) << things[2].name();
    EXPECT_EQ(things[1].place().width, 0);
}

TEST(ScreenReader, TellsTheCueBallInHandWhereItsPictureStandsToATenthOfAPercent) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    Image& q = current_qball(p.ui, p.table);
    const std::string before = p.ui.window.spoken_things()[0].name();
    p.ui.window.user_step(q, 1, 0, false);  // one pixel right: a tenth of a percent shows it
    const std::string after = p.ui.window.spoken_things()[0].name();
    EXPECT_NE(after, before);
    EXPECT_EQ(p.ui.window.spoken_name(q), after) << "the picture and the ball say the same place";
}

TEST(ScreenReader, ReadsAndSetsTheSlidersInDegreesAndPercent) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    Window& w = p.ui.window;
    const SpokenValue* direction = w.spoken_value(p.ui.qline);
    const SpokenValue* strength = w.spoken_value(p.ui.strength);
    // Both pointers are dereferenced below, so a missing description has to end the test here.
    ASSERT_TRUE(direction && strength);
    struct Row {
        const char* name;
        const SpokenValue* value;
        // A reference, so that a row moves the real slider and the text is read back from the same
        // one.
        ScrollBar& bar;
        int position;
        std::string said;
    };
    // The cue ball on its spot, the reds and the 8-ball to its right.
    const Row rows[] = {{"straight_right", direction, p.ui.qline, 5000, "0.0 degrees, aimed at the 8-ball"},
                        {"straight_down", direction, p.ui.qline, 5000 + 1571, "90.0 degrees, aimed at no ball"},
                        {"up", direction, p.ui.qline, 5000 - 1571, "-90.0 degrees, aimed at no ball"},
                        {"wrapped_past_left", direction, p.ui.qline, 5000 + 3500, "-159.5 degrees, aimed at no ball"},
                        {"a_key_step_right", direction, p.ui.qline, 5002, "0.1 degrees, aimed at the 8-ball"},
                        {"weakest", strength, p.ui.strength, p.ui.strength.min(), "0%"},
                        {"strongest", strength, p.ui.strength, p.ui.strength.max(), "100%"}};
    // As an example, 3500 past 5000 is 3.5 radians or 200.5 degrees, which is said as 200.5 - 360
    // = -159.5. Position 5002 is 0.002 radians, 0.11 degrees, said as 0.1.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.bar.set_value(r.position);
        EXPECT_EQ(w.spoken_value_text(r.bar), r.said);
    }
    // Read as a player reads the figures, and stepped as one arrow key steps.
    p.ui.qline.set_value(5003);
    // 0.003 radians is 0.172 degrees. The value itself is rounded to a tenth, not just its text,
    // which is why an exact comparison with 0.2 holds.
    EXPECT_EQ(direction->value(p.ui.qline.value()), 0.2);
    EXPECT_EQ(p.ui.direction_figure.caption, "0.2\u00b0");
    // The step is not rounded: two slider units are 0.002 radians or 0.11459 degrees. Rounded to
    // 0.1 it would no longer match one arrow key.
    EXPECT_NEAR(direction->step(), 0.11459, 1e-5);
    // The step is the small step's share of the slider's whole range, in percent. Multiplying by
    // the range avoids a division here.
    EXPECT_NEAR(strength->step() * (p.ui.strength.max() - p.ui.strength.min()), 100.0 * p.ui.strength.small_step(), 1e-9);
    // Setting a value in the player's terms sets the slider, and the shot with it.
    p.ui.qline.user_set(direction->position(90));
    // 90 degrees is 1570.8 thousandths of a radian, rounded to the whole position 1571 above 5000.
    // That rounding is also why the direction below is compared with a tolerance.
    EXPECT_EQ(p.ui.qline.value(), 6571);
    EXPECT_NEAR(p.table.b1d, p.table.Pi / 2, 0.001);
    p.ui.strength.user_set(strength->position(50));
    EXPECT_EQ(w.spoken_value_text(p.ui.strength), "50%");
    EXPECT_EQ(p.table.b1s, p.ui.strength.value());
}

TEST(ScreenReader, HearsTheMessagesAsSentences) {
    FlowGame g;
    Pool& p = g.p;
    // The labels are checked in a fresh game, with no need to play to each result.
    for (Label* l : {&p.ui.score2, &p.ui.score3, &p.ui.score4, &p.ui.bigscore, &p.ui.redfirst, &p.ui.suddendeath, &p.ui.movemouse})
        EXPECT_TRUE(l->announced) << l->name();
    EXPECT_EQ(p.ui.window.spoken_name(p.ui.score3), "WOW ... you scored only 3 shots !");
    EXPECT_EQ(p.ui.window.spoken_name(p.ui.score2), "** UNBELIEVABLE ** ONLY 2 SHOTS !");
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
    // Each row holds a ball's centre and its flag, copied on every call so that the check sees the
    // table as it is after the latest change.
    const double balls[4][3] = {{p.table.b1x, p.table.b1y, p.table.ball1}, {p.table.b2x, p.table.b2y, p.table.ball2}, {p.table.b3x, p.table.b3y, p.table.ball3},
                                {p.table.b4x, p.table.b4y, p.table.ball4}};
    for (int n = 0; n < 4; ++n) {
        // A pocketed ball has no place on the cloth, so nothing is asked of it.
        if (balls[n][2] != 1) continue;
        bool found = false;
        for (const Circle& c : p.ui.window.intact_circles())
            found |= c.x == balls[n][0] - 8 && c.y == balls[n][1] - 8 && c.radius == p.sizes.ballskin;
        // The message counts from 1 to match the names ball1 to ball4.
        EXPECT_TRUE(found) << "ball " << n + 1;
    }
}

TEST_P(ASizeChange, LeavesEveryBallOnTheTablePaintedAtItsPlaceAndNewSize) {
    FlowGame g;
    GetParam().to(g);
    Pool& p = g.p;
    // The panel is opened first because input to a hidden slider is ignored, and the test would
    // then pass without any size change.
    p.ui.ball_size.click();
    p.ui.ball_maker.user_set(p.ui.ball_maker.value() + p.ui.ball_maker.small_step());
    expect_balls_painted(p);
    p.ui.ball_default.click();
    expect_balls_painted(p);
    p.ui.pocket_size.click();
    // A new pocket size must leave the balls painted too, although their own size stays the same.
    p.ui.pocket_maker.user_set(p.ui.pocket_maker.value() - p.ui.pocket_maker.small_step());
    expect_balls_painted(p);
}

INSTANTIATE_TEST_SUITE_P(Moments, ASizeChange,
                         testing::Values(SizeMoment{"in_the_mouse_wait", [](FlowGame& g) { g.gentle_break(1); }},
                                         SizeMoment{"at_a_game_over",
                                                    [](FlowGame& g) {
                                                        g.gentle_break(0);
                                                        // The 8-ball goes down while both reds are still up,
                                                        // which ends the game at the next judgement.
                                                        g.sink(g.p.table.b4x, g.p.table.ball4);
                                                        // sink() changes only the table's numbers, so the
                                                        // marker for the pocketed 8-ball is shown by hand.
                                                        g.p.ui.ball8.show();
                                                        g.gentle_shot();
                                                        // This stops as soon as the game is over, while
                                                        // ballrolling still ticks through the game-over
                                                        // wait. rest_ticks() would run on past that moment.
                                                        g.until_shot_settles();
                                                        ASSERT_EQ(g.p.score.rf, 1);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A store that fails ----

TEST(Preferences, ThatCannotBeKeptAreSaidInOneLineAndTheGameGoesOn) {
    HeadlessPlatform platform(1);
    // The trouble has to be set before start_game(), so the game is built by hand here: the
    // FlowGame constructor would already have started it.
    platform.trouble = "Preferences will not be saved";
    Pool p(platform, Screen{});
    start_game(p);
    EXPECT_TRUE(p.ui.prefsnote.visible());
    EXPECT_EQ(p.ui.prefsnote.caption, "Preferences will not be saved");
    EXPECT_TRUE(p.ui.prefsnote.announced);
    // The first rack is still on its way, so the note holds nothing up.
    EXPECT_TRUE(p.timers.Gamestart.enabled());
}

TEST(Preferences, ThatAreFineSayNothing) {
    FlowGame g;
    EXPECT_FALSE(g.p.ui.prefsnote.visible());
}

}  // namespace
}  // namespace qm
