// The rules: outcomes of a shot with the balls placed by hand, the score
// messages, the strength after the break, and the game-over waits.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "flow/rules.h"
#include "flow_fixture.h"

namespace qm {
namespace {

std::set<std::string> messages_shown(Pool& p) {
    std::set<std::string> s;
    for (const Label* l : {&p.score2, &p.score3, &p.score4, &p.score5, &p.score6, &p.score7, &p.score8, &p.score9,
                           &p.score10, &p.bigscore, &p.redfirst, &p.suddendeath})
        if (l->visible()) s.insert(l->name());
    return s;
}

// The state at rest after a shot: which balls are up, the shot's target, the count.
struct OutcomeCase {
    const char* name;
    bool interactive;
    double aim;
    double ball1, ball2, ball3, ball4;
    double shots;
    double done, rf, sd;
    std::set<std::string> messages;
};

class Outcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, IsJudgedFromTheBallsAtRest) {
    FlowGame g;
    const OutcomeCase& c = GetParam();
    g.rack(c.interactive);
    g.mid_shot();
    Pool& p = g.p;
    p.aim = c.aim;
    p.shots = c.shots;
    // Balls that dropped: the reds and the 8-ball leave the window, the cue ball waits at a pocket.
    if (c.ball2 == 0) g.sink(p.b2x, p.ball2);
    if (c.ball3 == 0) g.sink(p.b3x, p.ball3);
    if (c.ball4 == 0) g.sink(p.b4x, p.ball4);
    if (c.ball1 == 0) {
        p.b1x = p.Table.left();
        p.b1y = p.Table.top();
        p.ball1 = 0;
    }

    end_of_shot(p);

    EXPECT_EQ(p.done, c.done);
    EXPECT_EQ(p.rf, c.rf);
    EXPECT_EQ(p.sd, c.sd);
    EXPECT_EQ(messages_shown(p), c.messages);
    const bool over = c.done + c.rf + c.sd > 0;
    EXPECT_EQ(p.waiting, over ? 1 : 0);
    EXPECT_EQ(p.n, over ? 0 : 1);
    EXPECT_EQ(p.shots, c.shots);  // judging never changes the count
}

INSTANTIATE_TEST_SUITE_P(
    Shots, Outcome,
    testing::Values(
        OutcomeCase{"win_in_five", true, 4, 1, 0, 0, 0, 5, 1, 0, 0, {"score5"}},
        OutcomeCase{"win_in_two", true, 3, 1, 0, 0, 0, 2, 1, 0, 0, {"score2"}},
        OutcomeCase{"win_in_three", true, 4, 1, 0, 0, 0, 3, 1, 0, 0, {"score3"}},
        OutcomeCase{"win_in_ten", true, 4, 1, 0, 0, 0, 10, 1, 0, 0, {"score10"}},
        OutcomeCase{"win_in_eleven", true, 4, 1, 0, 0, 0, 11, 1, 0, 0, {"bigscore"}},
        OutcomeCase{"win_in_forty", true, 4, 1, 0, 0, 0, 40, 1, 0, 0, {"bigscore"}},
        OutcomeCase{"win_in_one_shot_has_no_message", true, 3, 1, 0, 0, 0, 1, 1, 0, 0, {}},
        OutcomeCase{"self_play_win", false, 4, 1, 0, 0, 0, 7, 1, 0, 0, {"score7"}},
        OutcomeCase{"last_red_and_eight_together", true, 3, 1, 0, 0, 0, 6, 1, 0, 0, {"score6"}},
        OutcomeCase{"eight_with_one_red_up", true, 3, 1, 1, 0, 0, 4, 0, 1, 0, {"redfirst"}},
        OutcomeCase{"eight_with_both_reds_up", true, 3, 1, 1, 1, 0, 1, 0, 1, 0, {"redfirst"}},
        OutcomeCase{"scratch_at_the_eight", true, 4, 0, 0, 0, 1, 8, 0, 0, 1, {"suddendeath"}},
        OutcomeCase{"scratch_sinking_the_eight_last", true, 4, 0, 0, 0, 0, 9, 0, 0, 1, {"suddendeath"}},
        OutcomeCase{"self_play_break_scratch", false, 4, 0, 1, 1, 1, 2, 0, 0, 1, {"suddendeath"}},
        OutcomeCase{"self_play_break_scratch_with_the_eight", false, 4, 0, 1, 1, 0, 2, 0, 1, 1,
                    {"redfirst", "suddendeath"}},
        OutcomeCase{"interactive_break_scratch_only_costs_the_penalty", true, 3, 0, 1, 1, 1, 2, 0, 0, 0, {}},
        OutcomeCase{"scratch_sinking_the_last_red", true, 3, 0, 0, 0, 1, 5, 0, 0, 0, {}},
        OutcomeCase{"scratch_sinking_the_last_red_and_the_eight_together", true, 3, 0, 0, 0, 0, 6, 0, 0, 1,
                    {"suddendeath"}},
        OutcomeCase{"self_play_scratch_sinking_the_last_red_and_the_eight", false, 2, 0, 0, 0, 0, 6, 0, 0, 1,
                    {"suddendeath"}},
        OutcomeCase{"nothing_down", true, 3, 1, 1, 1, 1, 3, 0, 0, 0, {}},
        OutcomeCase{"one_red_down", false, 2, 1, 0, 1, 1, 3, 0, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Outcome, ABallRestingOffTheClothCountsAsDown) {
    FlowGame g;
    g.interactive_rack();
    g.mid_shot();
    Pool& p = g.p;
    p.aim = 4;
    g.sink(p.b2x, p.ball2);
    g.sink(p.b3x, p.ball3);
    p.b1x = p.Table.left() - 1;  // strictly left of the cloth
    end_of_shot(p);
    EXPECT_EQ(p.ball1, 0);
    EXPECT_EQ(p.sd, 1);
    EXPECT_FALSE(p.qballdown.visible());  // no marker for a ball off the table
}

TEST(Outcome, ABallOnTheClothsEdgeStaysUp) {
    FlowGame g;
    g.interactive_rack();
    g.mid_shot();
    Pool& p = g.p;
    p.b1x = p.Table.left();
    p.b1y = p.Table.top() + p.Table.height();
    end_of_shot(p);
    EXPECT_EQ(p.ball1, 1);
}

TEST(ScoreMessage, InSelfPlayWaitsWhileTheAboutPictureIsOpen) {
    FlowGame g;
    g.first_rack();
    g.mid_shot();
    Pool& p = g.p;
    p.about_text.show();
    p.shots = 4;
    g.sink(p.b2x, p.ball2);
    g.sink(p.b3x, p.ball3);
    g.sink(p.b4x, p.ball4);
    end_of_shot(p);
    EXPECT_EQ(p.done, 1);
    EXPECT_FALSE(p.score4.visible());
    p.ballrolling.tick();
    EXPECT_FALSE(p.score4.visible());
    p.about_text.hide();
    p.ballrolling.tick();
    EXPECT_TRUE(p.score4.visible());
}

TEST(ScoreMessage, InInteractivePlayIsShownOverTheAboutPictureWhichCloses) {
    FlowGame g;
    g.interactive_rack();
    g.mid_shot();
    Pool& p = g.p;
    p.about_text.show();
    p.about_ok.show();
    p.shots = 8;
    g.sink(p.b2x, p.ball2);
    g.sink(p.b3x, p.ball3);
    g.sink(p.b4x, p.ball4);
    end_of_shot(p);
    EXPECT_TRUE(p.score8.visible());
    EXPECT_FALSE(p.about_text.visible());
    EXPECT_FALSE(p.about_ok.visible());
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
    ASSERT_EQ(p.strength.min(), 154);
    ASSERT_EQ(p.strength.max(), 1997);
    const StrengthCase& c = GetParam();
    g.mid_shot();
    p.strength.set_value(p.strength.max() - c.offset_from_max);
    const int before = p.strength.value();
    end_of_shot(p);
    EXPECT_EQ(p.strength.value(), c.lowered ? 956 : before);
    EXPECT_EQ(p.b1s, 0);  // the resting cue ball stays at rest
}

INSTANTIATE_TEST_SUITE_P(Values, StrengthAfterBreak,
                         testing::Values(StrengthCase{"rack_value", 2, true}, StrengthCase{"maximum", 0, false},
                                         StrengthCase{"maximum_less_three", 3, false},
                                         StrengthCase{"middle", 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrengthAfterBreak, IsLoweredAgainWhenThePlayerSetsTheRackValueLater) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.trails = 0;
    g.gentle_shot();
    g.rest_ticks();
    p.strength.set_value(1995);
    p.shoot.click();
    p.b1s = 0;
    g.rest_ticks();
    EXPECT_EQ(p.strength.value(), 956);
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
    p.shots = 6;
    p.b1s = 0;
    g.sink(p.b2x, p.ball2);
    g.sink(p.b3x, p.ball3);
    g.sink(p.b4x, p.ball4);
    const double b1x = p.b1x;
    int ticks = 0;
    while (p.ballrolling.enabled() && ticks < 10000) {
        p.ballrolling.tick();
        ++ticks;
        if (ticks == 1 && c.interactive) {
            EXPECT_TRUE(p.replay.visible());
            EXPECT_TRUE(p.selfplay.visible());
            EXPECT_EQ(p.window.focus(), &p.replay);
            EXPECT_FALSE(p.shoot.visible());
            EXPECT_FALSE(p.qline.visible());
        }
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_TRUE(p.Gamestart.enabled());
    EXPECT_EQ(p.wannaplay, 0);
    EXPECT_TRUE(p.score6.visible());
    EXPECT_EQ(p.shots, 6);
    EXPECT_EQ(p.b1x, b1x);
    p.Gamestart.tick();
    EXPECT_EQ(p.interactive, 0);
    EXPECT_EQ(p.shots, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameOverWait,
                         testing::Values(WaitCase{"interactive_lasts_five_hundred_ticks", true, 501},
                                         WaitCase{"self_play_lasts_fifty_ticks", false, 51}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameOverWait, PlayAgainRacksAnInteractiveGame) {
    FlowGame g;
    g.interactive_rack();
    g.mid_shot();
    Pool& p = g.p;
    p.b1s = 0;  // the rack's strength setting gave the cue ball its speed
    g.sink(p.b4x, p.ball4);
    p.ballrolling.tick();
    ASSERT_EQ(p.rf, 1);
    p.replay.click();
    EXPECT_FALSE(p.ballrolling.enabled());
    EXPECT_FALSE(p.replay.visible());
    EXPECT_FALSE(p.selfplay.visible());
    p.Gamestart.tick();
    EXPECT_EQ(p.interactive, 1);
    EXPECT_FALSE(p.redfirst.visible());
    EXPECT_TRUE(p.shoot.visible());
}

// A self-play break that scratches with the cue ball left on its pocket: the
// cue ball stays there through the wait and the count stays where the shot left it.
TEST(GameOverWait, NothingMovesAndNothingIsCountedWhileItLasts) {
    FlowGame g;
    g.first_rack();
    g.mid_shot();
    Pool& p = g.p;
    ASSERT_EQ(p.strength.value(), p.strength.max() - 2);
    p.shots = 2;
    p.b1s = 0;  // dropped: the pocket stopped it
    p.ball1 = 0;
    p.b1x = p.Table.left() + p.Table.width();  // the bottom-right pocket
    p.b1y = p.Table.top() + p.Table.height();
    p.b1d = 0.785;  // still pointing into the pocket
    p.qballdown.show();
    for (int i = 0; i < 51; ++i) p.ballrolling.tick();
    EXPECT_EQ(p.sd, 1);
    EXPECT_EQ(p.shots, 2);
    EXPECT_EQ(p.b1x, p.Table.left() + p.Table.width());
    EXPECT_EQ(p.b1s, 0);
    EXPECT_TRUE(p.Gamestart.enabled());
}

TEST(EraseScoresBalls, HidesEveryMessageMarkerPictureAndEndOfGameButton) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    std::initializer_list<Control*> all{
        &p.score2,  &p.score3,    &p.score4,    &p.score5,    &p.score6,    &p.score7,    &p.score8,
        &p.score9,  &p.score10,   &p.bigscore,  &p.suddendeath, &p.redfirst, &p.redball1,  &p.redball2,
        &p.redball3, &p.redball4, &p.redball5,  &p.redball6,  &p.redball11, &p.redball21, &p.redball31,
        &p.redball41, &p.redball51, &p.redball61, &p.qballdown, &p.ball8,    &p.qball1,    &p.qball2,
        &p.qball3,  &p.qball4,    &p.qball5,    &p.qstickpath, &p.replay,   &p.selfplay,  &p.poolhelp,
        &p.qball_hint, &p.OK};
    for (Control* c : all) c->show();
    erase_scores_balls(p);
    for (Control* c : all) EXPECT_FALSE(c->visible()) << c->name();
}

}  // namespace
}  // namespace qm
