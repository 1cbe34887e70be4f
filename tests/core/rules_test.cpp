// The rules: outcomes of a shot with the balls placed by hand, the score
// messages, the strength after the break, and the game-over waits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flow/rules.h"
#include "flow/table_view.h"
#include "state/ball.h"
#include "flow_fixture.h"

namespace qm {
namespace {

// Ends shots whose balls were placed by hand and checks what follows: the outcome flags, the
// messages, the strength slider and the wait before the next rack. A test racks a FlowGame, enters
// a shot with mid_shot, overwrites table and score, and then either calls end_of_shot for the
// verdict alone or ticks ballrolling, which judges the shot and also runs the wait until Gamestart
// is asked to rack. Tests that tick ballrolling themselves first set the cue ball's speed to zero,
// or the tick would roll it away from its place.
std::set<std::string> messages_shown(Pool& p) {
    std::set<std::string> s;
    // Lists every score and outcome message, so a comparison with the returned set also fails on a
    // message that should not be there. The scores start at 2 because a win in one shot has no
    // label.
    for (const Label* l : {&p.ui.score2, &p.ui.score3, &p.ui.score4, &p.ui.score5, &p.ui.score6, &p.ui.score7, &p.ui.score8, &p.ui.score9,
                           &p.ui.score10, &p.ui.bigscore, &p.ui.redfirst, &p.ui.suddendeath})
        if (l->visible()) s.insert(l->name());
    return s;
}

// The state at rest after a shot: which balls are up, the shot's target, the count.
struct Up {
    // Everything is up by default, so a case names only what dropped: {.cue = 0} is a scratch with
    // the other three balls still on the table.
    double cue = 1, red2 = 1, red3 = 1, eight = 1;  // 1 on the table, 0 down
};
struct Verdict {
    // The flags don't exclude each other: a self-play break that loses both the cue ball and the
    // 8-ball sets rf and sd together.
    double done = 0, rf = 0, sd = 0;  // won; 8-ball down too early; cue ball lost at the 8-ball
};
struct OutcomeCase {
    const char* name;
    bool interactive;
    // Decides what a scratch costs. In the cases below a lost cue ball at 4 ends the game, while
    // at 2 or 3 it does so only if both reds and the 8-ball are down as well. A self-play break
    // also carries 4, with both reds still up.
    double aim;  // the shot's target as SHOOT left it: 4 when both reds were already down
    Up up;
    // The count as it stands after the shot, penalty included: a scratched break is 1 + 1 = 2.
    double shots;
    Verdict verdict;
    std::set<std::string> messages;
};

class Outcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, IsJudgedFromTheBallsAtRest) {
    FlowGame g;
    const OutcomeCase& c = GetParam();
    g.rack(c.interactive);
    g.mid_shot();
    Pool& p = g.p;
    // Written after the rack and mid_shot, so the case's own target and count are judged and not
    // the ones those calls left.
    p.score.aim = c.aim;
    p.score.shots = c.shots;
    // Balls that dropped: the reds and the 8-ball leave the window, the cue ball waits at a pocket.
    if (c.up.red2 == 0) g.sink(p.table.b2x, p.table.ball2);
    if (c.up.red3 == 0) g.sink(p.table.b3x, p.table.ball3);
    if (c.up.eight == 0) g.sink(p.table.b4x, p.table.ball4);
    if (c.up.cue == 0) {
        // The corner lies on the cloth's edge, where a ball still counts as up, so the position
        // alone would not mark the cue ball as lost and ball1 has to be cleared as well.
        p.table.b1x = p.ui.Table.left();
        p.table.b1y = p.ui.Table.top();
        p.table.ball1 = 0;
    }

    end_of_shot(p);

    EXPECT_EQ(p.score.done, c.verdict.done);
    EXPECT_EQ(p.score.rf, c.verdict.rf);
    EXPECT_EQ(p.score.sd, c.verdict.sd);
    EXPECT_EQ(messages_shown(p), c.messages);
    // The sum is above zero for two flags as well as for one, so a double outcome still counts as
    // one finished game.
    const bool over = c.verdict.done + c.verdict.rf + c.verdict.sd > 0;
    // A finished game starts the wait counter at 1 and leaves n at 0; a game that goes on does the
    // reverse. Both are checked so that no outcome leads into the wait and the next set-up at
    // once.
    EXPECT_EQ(p.timers.gameover_wait, over ? 1 : 0);
    EXPECT_EQ(p.timers.n, over ? 0 : 1);
    EXPECT_EQ(p.score.shots, c.shots);  // judging never changes the count
}

// The wins walk the message limits: 1 shot shows nothing, 2 to 10 have a label each, 11 and above
// share bigscore. The losses then vary one ball or the target at a time. With the 8-ball down, a
// red still up gives rf; with both reds down too, the result is a win if the cue ball stayed up
// and sd if it dropped. The names become test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shots, Outcome,
    testing::Values(
        OutcomeCase{.name = "win_in_five",
                    .interactive = true, .aim = 4, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 5,
                    .verdict = {.done = 1}, .messages = {"score5"}},
        OutcomeCase{.name = "win_in_two",
                    .interactive = true, .aim = 3, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 2,
                    .verdict = {.done = 1}, .messages = {"score2"}},
        OutcomeCase{.name = "win_in_three",
                    .interactive = true, .aim = 4, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 3,
                    .verdict = {.done = 1}, .messages = {"score3"}},
        OutcomeCase{.name = "win_in_ten",
                    .interactive = true, .aim = 4, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 10,
                    .verdict = {.done = 1}, .messages = {"score10"}},
        OutcomeCase{.name = "win_in_eleven",
                    .interactive = true, .aim = 4, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 11,
                    .verdict = {.done = 1}, .messages = {"bigscore"}},
        OutcomeCase{.name = "win_in_forty",
                    .interactive = true, .aim = 4, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 40,
                    .verdict = {.done = 1}, .messages = {"bigscore"}},
        OutcomeCase{.name = "win_in_one_shot_has_no_message",
                    .interactive = true, .aim = 3, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 1,
                    .verdict = {.done = 1}, .messages = {}},
        OutcomeCase{.name = "self_play_win",
                    .interactive = false, .aim = 4, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 7,
                    .verdict = {.done = 1}, .messages = {"score7"}},
        OutcomeCase{.name = "last_red_and_eight_together",
                    .interactive = true, .aim = 3, .up = {.red2 = 0, .red3 = 0, .eight = 0}, .shots = 6,
                    .verdict = {.done = 1}, .messages = {"score6"}},
        OutcomeCase{.name = "eight_with_one_red_up",
                    .interactive = true, .aim = 3, .up = {.red3 = 0, .eight = 0}, .shots = 4,
                    .verdict = {.rf = 1}, .messages = {"redfirst"}},
        OutcomeCase{.name = "eight_with_both_reds_up",
                    .interactive = true, .aim = 3, .up = {.eight = 0}, .shots = 1,
                    .verdict = {.rf = 1}, .messages = {"redfirst"}},
        OutcomeCase{.name = "scratch_at_the_eight",
                    .interactive = true, .aim = 4, .up = {.cue = 0, .red2 = 0, .red3 = 0}, .shots = 8,
                    .verdict = {.sd = 1}, .messages = {"suddendeath"}},
        OutcomeCase{.name = "scratch_sinking_the_eight_last",
                    .interactive = true, .aim = 4, .up = {.cue = 0, .red2 = 0, .red3 = 0, .eight = 0}, .shots = 9,
                    .verdict = {.sd = 1}, .messages = {"suddendeath"}},
        OutcomeCase{.name = "self_play_break_scratch",
                    .interactive = false, .aim = 4, .up = {.cue = 0}, .shots = 2,
                    .verdict = {.sd = 1}, .messages = {"suddendeath"}},
        OutcomeCase{.name = "self_play_break_scratch_with_the_eight",
                    .interactive = false, .aim = 4, .up = {.cue = 0, .eight = 0}, .shots = 2,
                    .verdict = {.rf = 1, .sd = 1}, .messages = {"redfirst", "suddendeath"}},
        OutcomeCase{.name = "interactive_break_scratch_only_costs_the_penalty",
                    .interactive = true, .aim = 3, .up = {.cue = 0}, .shots = 2,
                    .verdict = {}, .messages = {}},
        OutcomeCase{.name = "scratch_sinking_the_last_red",
                    .interactive = true, .aim = 3, .up = {.cue = 0, .red2 = 0, .red3 = 0}, .shots = 5,
                    .verdict = {}, .messages = {}},
        OutcomeCase{.name = "scratch_sinking_the_last_red_and_the_eight_together",
                    .interactive = true, .aim = 3, .up = {.cue = 0, .red2 = 0, .red3 = 0, .eight = 0}, .shots = 6,
                    .verdict = {.sd = 1}, .messages = {"suddendeath"}},
        OutcomeCase{.name = "self_play_scratch_sinking_the_last_red_and_the_eight",
                    .interactive = false, .aim = 2, .up = {.cue = 0, .red2 = 0, .red3 = 0, .eight = 0}, .shots = 6,
                    .verdict = {.sd = 1}, .messages = {"suddendeath"}},
        OutcomeCase{.name = "nothing_down",
                    .interactive = true, .aim = 3, .up = {}, .shots = 3,
                    .verdict = {}, .messages = {}},
        OutcomeCase{.name = "one_red_down",
                    .interactive = false, .aim = 2, .up = {.red2 = 0}, .shots = 3,
                    .verdict = {}, .messages = {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Outcome, ABallRestingOffTheClothCountsAsDown) {
    FlowGame g;
    g.interactive_rack();
    g.mid_shot();
    Pool& p = g.p;
    // With target 4 and both reds gone, a lost cue ball ends the game, so sd shows that the
    // position alone was taken as a drop; ball1 is never cleared by hand here.
    p.score.aim = 4;
    g.sink(p.table.b2x, p.table.ball2);
    g.sink(p.table.b3x, p.table.ball3);
    p.table.b1x = p.ui.Table.left() - 1;  // strictly left of the cloth
    end_of_shot(p);
    EXPECT_EQ(p.table.ball1, 0);
    EXPECT_EQ(p.score.sd, 1);
    EXPECT_FALSE(p.ui.qballdown.visible());  // no marker for a ball off the table
}

TEST(Outcome, ABallOnTheClothsEdgeStaysUp) {
    FlowGame g;
    g.interactive_rack();
    g.mid_shot();
    Pool& p = g.p;
    // Left edge and bottom edge at once, both at exact equality. Together with the test above this
    // fixes the limit: one twip further left is down, the edge itself is up.
    p.table.b1x = p.ui.Table.left();
    p.table.b1y = p.ui.Table.top() + p.ui.Table.height();
    end_of_shot(p);
    EXPECT_EQ(p.table.ball1, 1);
}

TEST(ScoreMessage, InSelfPlayWaitsWhileTheAboutPictureIsOpen) {
    FlowGame g;
    g.first_rack();
    g.mid_shot();
    Pool& p = g.p;
    p.ui.about_text.show();
    p.score.shots = 4;
    // The ticks below would otherwise move the cue ball by the speed it still has from the shot.
    p.table.b1s = 0;  // the shot's balls at rest
    g.sink(p.table.b2x, p.table.ball2);
    g.sink(p.table.b3x, p.table.ball3);
    g.sink(p.table.b4x, p.table.ball4);
    end_of_shot(p);
    // The verdict falls at once even though its message is held back; only the display waits for
    // the picture.
    EXPECT_EQ(p.score.done, 1);
    EXPECT_FALSE(p.ui.score4.visible());
    // Each tick of the wait tries the message again. This one still finds the picture open, and
    // the first tick after it is hidden shows score4.
    p.timers.ballrolling.tick();
    EXPECT_FALSE(p.ui.score4.visible());
    p.ui.about_text.hide();
    p.timers.ballrolling.tick();
    EXPECT_TRUE(p.ui.score4.visible());
}

TEST(ScoreMessage, InInteractivePlayIsShownOverTheAboutPictureWhichCloses) {
    FlowGame g;
    g.interactive_rack();
    g.mid_shot();
    Pool& p = g.p;
    p.ui.about_text.show();
    p.ui.about_ok.show();
    p.score.shots = 8;
    g.sink(p.table.b2x, p.table.ball2);
    g.sink(p.table.b3x, p.table.ball3);
    g.sink(p.table.b4x, p.table.ball4);
    end_of_shot(p);
    // No tick comes in between: in interactive play end_of_shot itself shows the message and
    // closes the picture along with its button.
    EXPECT_TRUE(p.ui.score8.visible());
    EXPECT_FALSE(p.ui.about_text.visible());
    EXPECT_FALSE(p.ui.about_ok.visible());
}

struct StrengthCase {
    const char* name;
    int offset_from_max;  // where the slider stands when the shot ends
    bool lowered;
};

class StrengthAfterBreak : public testing::TestWithParam<StrengthCase> {};

TEST_P(StrengthAfterBreak, DropsToAMiddlingValueOnlyFromMaximumLessTwo) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    // The offsets in the cases and the 956 below hold for this slider range only, so a changed
    // range stops the test here with a clear cause.
    ASSERT_EQ(p.ui.strength.min(), 154);
    ASSERT_EQ(p.ui.strength.max(), 1997);
    const StrengthCase& c = GetParam();
    g.mid_shot();
    // With the maximum at 1997 the four cases stand at 1995, 1997, 1994 and 997; only the first
    // equals the rack's value and is lowered.
    p.ui.strength.set_value(p.ui.strength.max() - c.offset_from_max);
    const int before = p.ui.strength.value();
    end_of_shot(p);
    EXPECT_EQ(p.ui.strength.value(), c.lowered ? 956 : before);
    // Setting the strength can also give the cue ball its speed, so lowering the slider must not
    // leave a resting ball with a speed of 956.
    EXPECT_EQ(p.table.b1s, 0);  // the resting cue ball stays at rest
}

// Values on both sides of 1995 are kept, which shows the rule to be an exact match and not a
// threshold: a player who chose full strength keeps it.
INSTANTIATE_TEST_SUITE_P(Values, StrengthAfterBreak,
                         testing::Values(StrengthCase{"rack_value", 2, true}, StrengthCase{"maximum", 0, false},
                                         StrengthCase{"maximum_less_three", 3, false},
                                         StrengthCase{"middle", 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrengthAfterBreak, IsLoweredAgainWhenThePlayerSetsTheRackValueLater) {
    FlowGame g;
    g.gentle_break(0);
    Pool& p = g.p;
    // This is maximum less two again, set by hand for a shot after the break. The rule looks at
    // the slider value alone and doesn't remember whether it has been applied before.
    p.ui.strength.set_value(1995);
    p.ui.shoot.click();
    // Takes the speed away right after the shot, so the balls come to rest without meeting and
    // only the slider rule is at work.
    p.table.b1s = 0;
    g.rest_ticks();
    EXPECT_EQ(p.ui.strength.value(), 956);
}

// The wait after a game ends, by mode: the tick at which the next rack is asked for.
struct WaitCase {
    const char* name;
    bool interactive;
    int ticks;
};

class GameOverWait : public testing::TestWithParam<WaitCase> {};

TEST_P(GameOverWait, EndsInASelfPlayRack) {
    FlowGame g;
    const WaitCase& c = GetParam();
    g.rack(c.interactive);
    g.mid_shot();
    Pool& p = g.p;
    p.score.shots = 6;
    p.table.b1s = 0;
    g.sink(p.table.b2x, p.table.ball2);
    g.sink(p.table.b3x, p.table.ball3);
    g.sink(p.table.b4x, p.table.ball4);
    // Kept to show after the loop that several hundred ticks of waiting did not move the cue ball.
    const double b1x = p.table.b1x;
    int ticks = 0;
    // The bound turns a wait that never ends into a failed tick count instead of a hanging test.
    while (p.timers.ballrolling.enabled() && ticks < 10000) {
        p.timers.ballrolling.tick();
        ++ticks;
        // The first tick judges the shot, so the buttons for an interactive player must be there
        // from then on, for the whole wait, with the shooting controls gone.
        if (ticks == 1 && c.interactive) {
            EXPECT_TRUE(p.ui.replay.visible());
            EXPECT_TRUE(p.ui.selfplay.visible());
            EXPECT_EQ(p.ui.window.focus(), &p.ui.replay);
            EXPECT_FALSE(p.ui.shoot.visible());
            EXPECT_FALSE(p.ui.qline.visible());
        }
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_TRUE(p.timers.Gamestart.enabled());
    // A wait that runs out asks for a self-play rack even after an interactive game; only a click
    // on the replay button keeps the player in the game.
    EXPECT_EQ(p.mode.wannaplay, 0);
    EXPECT_TRUE(p.ui.score6.visible());
    EXPECT_EQ(p.score.shots, 6);
    EXPECT_EQ(p.table.b1x, b1x);
    // The end of the wait merely enables Gamestart. The message and the count of 6 stay on show
    // until this tick racks the balls and sets the count to 0.
    p.timers.Gamestart.tick();
    EXPECT_EQ(p.mode.interactive, 0);
    EXPECT_EQ(p.score.shots, 0);
}

// The first tick judges the shot and the wait follows it: 1 + 500 = 501 ticks in interactive play,
// 1 + 50 = 51 in self-play.
INSTANTIATE_TEST_SUITE_P(Modes, GameOverWait,
                         testing::Values(WaitCase{"interactive_lasts_five_hundred_ticks", true, 501},
                                         WaitCase{"self_play_lasts_fifty_ticks", false, 51}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameOverWait, PlayAgainRacksAnInteractiveGame) {
    FlowGame g;
    g.interactive_rack();
    g.mid_shot();
    Pool& p = g.p;
    p.table.b1s = 0;  // the rack's strength setting gave the cue ball its speed
    g.sink(p.table.b4x, p.table.ball4);
    p.timers.ballrolling.tick();
    ASSERT_EQ(p.score.rf, 1);
    // Clicked after a single tick of the wait. It has to stop ballrolling, or the old wait would
    // run on beside the new rack and ask for a self-play game.
    p.ui.replay.click();
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_FALSE(p.ui.replay.visible());
    EXPECT_FALSE(p.ui.selfplay.visible());
    p.timers.Gamestart.tick();
    EXPECT_EQ(p.mode.interactive, 1);
    EXPECT_FALSE(p.ui.redfirst.visible());
    EXPECT_TRUE(p.ui.shoot.visible());
}

// A self-play break that scratches with the cue ball left on its pocket: the
// cue ball stays there through the wait and the count stays where the shot left it.
TEST(GameOverWait, NothingMovesAndNothingIsCountedWhileItLasts) {
    FlowGame g;
    g.first_rack();
    g.mid_shot();
    Pool& p = g.p;
    // This is the value that the end of a shot lowers. The test needs it, because changing the
    // strength during the wait could give the dropped cue ball a new speed.
    ASSERT_EQ(p.ui.strength.value(), p.ui.strength.max() - 2);
    p.score.shots = 2;
    p.table.b1s = 0;  // dropped: the pocket stopped it
    p.table.ball1 = 0;
    p.table.b1x = p.ui.Table.left() + p.ui.Table.width();  // the bottom-right pocket
    p.table.b1y = p.ui.Table.top() + p.ui.Table.height();
    // About pi / 4, down and to the right, since y grows downwards. With any speed left the ball
    // would run off the cloth, and the position check below would show it.
    p.table.b1d = 0.785;  // still pointing into the pocket
    p.ui.qballdown.show();
    // The whole self-play wait, 1 + 50 ticks. A scratch that was judged again on each tick would
    // push the count above 2.
    for (int i = 0; i < 51; ++i) p.timers.ballrolling.tick();
    EXPECT_EQ(p.score.sd, 1);
    EXPECT_EQ(p.score.shots, 2);
    EXPECT_EQ(p.table.b1x, p.ui.Table.left() + p.ui.Table.width());
    EXPECT_EQ(p.table.b1s, 0);
    EXPECT_TRUE(p.timers.Gamestart.enabled());
}

// What a rack clears away, told by kind rather than by name: every message,
// every pocket marker, every cue-ball picture, the aiming line, the two
// end-of-game buttons and the shot help.
bool cleared_at_a_rack(Pool& p, const Control& c) {
    // rfind with start 0 matches only at the front of the name, so this takes in each label whose
    // name begins with score.
    const std::string n = c.name();
    if (n.rfind("score", 0) == 0 || n == "bigscore" || n == "redfirst" || n == "suddendeath" || n == "bestline")
        return true;
    if (c.kind() == Kind::Image) {
        // The cast relies on the kind check just above. The blue dot is the one picture a rack
        // leaves alone, so a new kind of picture counts as cleared until it is excepted here.
        const Picture pic = static_cast<const Image&>(c).picture();
        return pic != Picture::BlueDot;  // the markers and the cue-ball pictures
    }
    // These are told by address because neither their kind nor a shared name sets them apart from
    // controls that stay.
    return &c == &p.ui.qstickpath || &c == &p.ui.replay || &c == &p.ui.selfplay || &c == &p.ui.poolhelp ||
           &c == &p.ui.qball_hint || &c == &p.ui.OK;
}

TEST(EraseScoresBalls, HidesEveryMessageMarkerPictureAndEndOfGameButtonAndNothingElse) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    // Everything is shown first, so a control hidden afterwards was hidden by the call and one
    // still visible was left alone by it.
    for (Control* c : p.ui.window.controls()) c->show();
    erase_scores_balls(p.ui);
    int cleared = 0;
    for (const Control* c : p.ui.window.controls()) {
        const bool expected = cleared_at_a_rack(p, *c);
        cleared += expected;
        // Checks both directions: a control that should go but stays fails, and so does one that
        // should stay but goes.
        EXPECT_EQ(c->visible(), !expected) << c->name();
    }
    // 12 messages and the ranking line, 12 red markers, the cue-ball and 8-ball
    // markers, 5 cue-ball pictures, the aiming line, 2 end-of-game buttons and
    // 3 parts of the shot help.
    EXPECT_EQ(cleared, 12 + 1 + 12 + 2 + 5 + 1 + 2 + 3);
}

// ---- Messages never cover a ball ----

bool covers(const Control& c, const TableState& t, double x, double y) {
    // Treats the ball as a square of side 2 * ballradius, so near a corner it may report cover
    // where the round ball just misses. The comparisons are strict: with radius 100 and a left
    // edge at 1000, a ball at x = 900 only touches and doesn't cover.
    return x + t.ballradius > c.left() && x - t.ballradius < c.left() + c.width() && y + t.ballradius > c.top() &&
           y - t.ballradius < c.top() + c.height();
}

TEST(Messages, AMessageWhereABallRestsStandsWhereItCoversNoBallWithItsTextUnchanged) {
    struct Row {
        const char* name;
        bool won;  // the end of a won game with its buttons; else the mouse wait after a shot with trails
    };
    for (const Row r : {Row{"the_mouse_wait", false}, Row{"a_won_game_and_its_buttons", true}}) {
        SCOPED_TRACE(r.name);
        FlowGame g;
        g.interactive_rack();
        Pool& p = g.p;
        p.settings.trails = 1;
        g.mid_shot();
        Label& message = r.won ? p.ui.score6 : p.ui.movemouse;
        // Caption and place are both read before the tick, because the tick may move the label and
        // the test compares with what it was.
        const std::string caption = message.caption;
        if (r.won) {
            p.score.shots = 6;
            g.sink(p.table.b2x, p.table.ball2);
            g.sink(p.table.b3x, p.table.ball3);
            g.sink(p.table.b4x, p.table.ball4);
        }
        // The cue ball at rest right under the middle of the message's own place.
        const RectF home = message.rect();
        p.table.b1x = home.left + home.width / 2;
        p.table.b1y = home.top + home.height / 2;
        // With every ball at rest the one tick ends the shot where the balls were put, and the
        // message has to make room for exactly these positions.
        p.table.b1s = p.table.b2s = p.table.b3s = p.table.b4s = 0;
        p.timers.ballrolling.tick();

        ASSERT_TRUE(message.visible());
        EXPECT_EQ(message.caption, caption);
        EXPECT_EQ(message.left(), home.left) << "moved straight up or down";
        std::vector<const Control*> shown{&message};
        // After a win the two buttons come with the message and have to keep clear of the ball
        // too, not just the label.
        if (r.won) shown.insert(shown.end(), {&p.ui.replay, &p.ui.selfplay});
        for (const Control* c : shown) {
            SCOPED_TRACE(c->name());
            EXPECT_TRUE(c->visible());
            EXPECT_FALSE(covers(*c, p.table, p.table.b1x, p.table.b1y));
        }
        // Moving the message away from the ball must not push it onto its own buttons.
        if (r.won) EXPECT_FALSE(message.rect().intersects(p.ui.replay.rect()) || message.rect().intersects(p.ui.selfplay.rect()));
    }
}

TEST(Messages, AMessageWithNoBallUnderItStandsAtItsOwnPlace) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    const RectF home = p.ui.redfirst.rect();
    // Makes sure the racked balls leave the label's own place free; a new rack layout that covers
    // it stops the test here and doesn't blame place_clear.
    for (int n = 1; n <= 4; ++n) ASSERT_FALSE(covers(p.ui.redfirst, p.table, ball(p.table, n).x, ball(p.table, n).y));
    // Called directly, with the label's present corner as the wanted place, so the rectangle must
    // come back exactly equal: a free place is taken as it is.
    place_clear(p.ui, p.table, {&p.ui.redfirst}, home.left, home.top);
    EXPECT_EQ(p.ui.redfirst.rect(), home);
}

}  // namespace
}  // namespace qm
