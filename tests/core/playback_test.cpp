// A game record played back through the game's own flow: every shot comes to
// rest where the record says, a key or click steps on at once, a shot that
// rests elsewhere is told, and a playback changes neither the records nor the
// player's preferences.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fixture.h"
#include "flow_fixture.h"
#include "flow/playback.h"
#include "record_fixture.h"
#include "stepping.h"

namespace qm {
namespace {

// Starts a game on the screen named in a record's header and begins playing that record in the
// constructor, so a test has only to step the timers. The records come from self-play or from a
// game driven by hand, and are parsed from text first. While playback.on holds, the replay sets up
// and rolls the shots; afterwards playback.differs is empty if they rested as recorded, and
// playback.shots counts them. The preferences given here, pocket 1000, ball 400 and trails 0,
// stand for the player's own, which a replay must leave alone.
struct PlayedBack : StartedGame {
    explicit PlayedBack(const GameRecord& r)
        : StartedGame(Screen{r.header.pixels_wide, r.header.pixels_high, r.header.twips_per_pixel}, 99,
                      Prefs{1000, 400, 0}) {
        // Recording is on, as in the games that make the records, so that an empty
        // platform.records afterwards is the replay's doing.
        platform.keeps_records = true;
        start_playback(p.ui, p.mode, p.settings, p.playback, r);
    }
    // Left alone: a replay waits on no key nor mouse, even where the player's game waited for the mouse.
    bool play_to_end() {
        // The large limit ends the stepping if a replay gets stuck; the flag read afterwards then
        // makes the result false.
        step_until(p, [&] { return !p.playback.on; }, 4000000);
        return !p.playback.on;
    }
};

// Counts the entries that are shots and leaves out retries: a shot, a retry and another shot are
// three entries but two shots.
std::size_t shot_lines(const GameRecord& r) {
    std::size_t n = 0;
    for (const RecordEntry& e : r.entries) n += e.retry ? 0 : 1;
    return n;
}

// The game's own messages at its end, of which a replay shows none.
std::vector<const Label*> end_messages(Controls& ui) {
    return {&ui.score2, &ui.score3, &ui.score4,  &ui.score5,   &ui.score6,   &ui.score7,      &ui.score8,
            &ui.score9, &ui.score10, &ui.bigscore, &ui.redfirst, &ui.movemouse, &ui.suddendeath};
}

TEST(Playback, EveryShotOfARecordedGameComesToRestWhereItDid) {
    for (const std::string& text : self_play_records(7, Screen{}, 3)) {
        const GameRecord r = parse_record(text);
        PlayedBack g(r);
        ASSERT_TRUE(g.play_to_end());
        EXPECT_EQ(g.p.playback.differs, "");
        EXPECT_EQ(g.p.playback.shots, shot_lines(r));
        EXPECT_EQ(g.p.score.shots, r.end.score);
        EXPECT_TRUE(g.platform.records.empty()) << "a game played back is not recorded again";
        EXPECT_TRUE(g.p.ui.replay_status.visible());
        // rfind with position 0 looks only at the start, so the caption must begin with this text.
        EXPECT_EQ(g.p.ui.replay_status.caption.rfind("End of the replay: " + std::to_string(shot_lines(r)) + " shots", 0), 0u)
            << g.p.ui.replay_status.caption;
        // Its one message names the score; the game's own say nothing beside it.
        EXPECT_NE(g.p.ui.replay_status.caption.find("with a score of " + std::to_string(static_cast<long>(r.end.score))),
                  std::string::npos)
            << g.p.ui.replay_status.caption;
        for (const Label* l : end_messages(g.p.ui)) EXPECT_FALSE(l->visible()) << l->name();
    }
}

TEST(Playback, ThePlayersGameWithItsRetryPlaysBackAsItWasPlayed) {
    FlowGame played;
    played.platform.keeps_records = true;
    played.interactive_rack();
    played.gentle_shot();
    played.rest_ticks();
    played.p.ui.window.user_mouse_move(0, 0);  // the trails wait for the mouse
    ASSERT_TRUE(played.step_until([&] { return played.p.ui.mulligan.enabled(); }));
    played.p.ui.mulligan.click();
    // Another direction than before the retry, so that the two recorded shots are not the same.
    played.p.ui.qline.set_value(4000);
    played.gentle_shot();
    played.rest_ticks();
    const GameRecord r = parse_record(played.platform.records.at(1));
    ASSERT_EQ(r.entries.size(), 3u);

    PlayedBack g(r);
    // The fixture starts with trails 0, so the 1 here was set from the record. Without it, the
    // check below that no mouse message shows would prove little.
    ASSERT_EQ(g.p.settings.trails, 1) << "the player's game waited for the mouse after each shot";
    ASSERT_TRUE(g.play_to_end());
    EXPECT_FALSE(g.p.ui.movemouse.visible());
    EXPECT_EQ(g.p.playback.differs, "");
    EXPECT_EQ(g.p.playback.shots, 2u);
    EXPECT_EQ(g.p.score.shots, played.p.score.shots);
    // Compared exactly, not within a tolerance: the replay must repeat the same arithmetic.
    EXPECT_EQ(g.p.table.b2x, played.p.table.b2x);
    EXPECT_EQ(g.p.mode.interactive, 1);
}

TEST(Playback, SizesChangedBetweenShotsOrWhileAShotRollsPlayBackAsPlayed) {
    // A self-play break whose balls grow while it rolls.
    FlowGame rolling;
    rolling.break_changed_while_rolling(3, [](Pool& p) { p.ui.ball_maker.set_value(p.ui.ball_maker.max()); });

    // The player's game: smaller balls, larger pockets and no trails from the second shot on.
    FlowGame between;
    between.platform.keeps_records = true;
    between.interactive_rack();
    between.gentle_shot();
    between.rest_ticks();
    between.p.ui.window.user_mouse_move(0, 0);  // the trails wait for the mouse
    // Waits until the next shot is being aimed, so that the changes fall between two shots and not
    // into a roll.
    ASSERT_TRUE(between.step_until([&] { return between.p.timers.aimingque.enabled(); }));
    between.p.ui.ball_maker.set_value(between.p.ui.ball_maker.min());
    between.p.ui.pocket_maker.set_value(between.p.ui.pocket_maker.max());
    between.p.ui.Option2.click();
    between.p.ui.qline.set_value(3000);
    between.gentle_shot();
    between.rest_ticks();

    for (FlowGame* played : {&rolling, &between}) {
        const GameRecord r = parse_record(played->platform.records.at(1));
        PlayedBack g(r);
        ASSERT_TRUE(g.play_to_end());
        EXPECT_EQ(g.p.playback.differs, "");
        EXPECT_EQ(g.p.playback.shots, shot_lines(r));
        // The sizes changed during the game, so the replay's sliders are held against those of the
        // played game at its end, not against the record's header.
        EXPECT_EQ(g.p.ui.ball_maker.value(), played->p.ui.ball_maker.value());
        EXPECT_EQ(g.p.ui.pocket_maker.value(), played->p.ui.pocket_maker.value());
        EXPECT_EQ(g.p.settings.trails, played->p.settings.trails);
    }
}

TEST(Playback, AKeyOrClickShootsTheShownShotAtOnce) {
    const GameRecord r = parse_record(self_play_records(7, Screen{}, 3).back());
    PlayedBack g(r);
    // Stops at the first count of the wait before the shot, while the replay has not yet shot by
    // itself.
    ASSERT_TRUE(step_until(g.p, [&] { return g.p.timers.aimingque.enabled() && g.p.playback.waited == 1; }));
    EXPECT_EQ(g.p.ui.qline.value(), r.entries[0].shot.play.direction) << "the recorded controls are shown";
    g.p.ui.window.user_key_or_click();
    EXPECT_TRUE(g.p.timers.ballrolling.enabled());
    EXPECT_EQ(g.p.ui.replay_status.caption, "Replay: shot 1 of " + std::to_string(shot_lines(r)));
    g.p.ui.window.user_key_or_click();  // the roll to rest at once
    EXPECT_EQ(g.p.playback.rolling, 0u);
}

TEST(Playback, AShotThatRestsElsewhereIsToldWithTheOtherPhysics) {
    GameRecord r = parse_record(self_play_records(7, Screen{}, 3).back());
    // Makes the header disagree with the running physics, which adds the remark in brackets to the
    // message.
    r.header.physics = 1;
    // Self-play makes no retries, so the third entry is also shot 3, the number that the message
    // names.
    ShotRecord& s = r.entries[2].shot;
    s.rest[0].x += 3;
    // The hash covers the resting places and the score, so it is made anew after the move. The
    // record then agrees with itself and differs from the replay alone.
    s.hash = rest_hash(s.rest, s.shots + s.penalty);
    PlayedBack g(r);
    ASSERT_TRUE(g.play_to_end());
    EXPECT_EQ(g.p.playback.differs, "shot 3 came to rest elsewhere than recorded (recorded with other physics)");
    EXPECT_NE(g.p.ui.replay_status.caption.find(g.p.playback.differs), std::string::npos);
}

TEST(Playback, RackingEndsItAndExitKeepsThePlayersOwnSizes) {
    const GameRecord r = parse_record(self_play_records(7, Screen{}, 3).back());
    PlayedBack g(r);
    EXPECT_EQ(g.p.ui.ball_maker.value(), r.header.ball_size);
    // Leaves the replay in mid-game, where the controls still hold the record's sizes.
    ASSERT_TRUE(step_until(g.p, [&] { return g.p.playback.shots == 2; }));
    g.p.ui.selfplaymode.click();
    EXPECT_FALSE(g.p.playback.on);
    g.p.ui.quit.click();
    ASSERT_TRUE(g.platform.stored.has_value());
    // The ball size 400, pocket size 1000 and trails 0 are the preferences that the fixture
    // started with, not what the record put on the sliders.
    EXPECT_EQ(g.platform.stored->ball, 400);
    EXPECT_EQ(g.platform.stored->pocket, 1000);
    EXPECT_EQ(g.platform.stored->trails, 0);
}

// Steps the replay until its first shot rolls.
void until_rolling(PlayedBack& g) {
    // A failed ASSERT returns from this helper only, and the calling test goes on. Waiting for
    // more than two ticks puts the replay well inside a roll, not at its first step.
    ASSERT_TRUE(step_until(g.p, [&] { return g.p.playback.rolling != 0 && g.p.playback.rolled > 2; }));
}

TEST(ReplayControls, APausedReplayStandsStillUntilResumed) {
    PlayedBack g(parse_record(self_play_records(7, Screen{}, 3).back()));
    until_rolling(g);
    g.p.ui.replay_pause.click();
    EXPECT_TRUE(g.p.playback.paused);
    EXPECT_EQ(g.p.ui.replay_pause.caption, "Resume");
    EXPECT_NE(g.p.ui.replay_status.caption.find("paused"), std::string::npos) << g.p.ui.replay_status.caption;
    const double x = g.p.table.b1x;
    // step_timers returns false when no timer was due, so a pause stops the whole replay and not
    // just the balls.
    EXPECT_FALSE(g.p.ui.window.step_timers()) << "no timer ticks while paused";
    EXPECT_EQ(g.p.table.b1x, x);
    // Pausing holds the timer without disabling it, so that resuming carries on the same roll.
    EXPECT_TRUE(g.p.timers.ballrolling.enabled()) << "the shot still rolls, held";

    g.p.ui.replay_pause.click();
    EXPECT_FALSE(g.p.playback.paused);
    EXPECT_EQ(g.p.ui.replay_pause.caption, "Pause");
    EXPECT_TRUE(g.play_to_end());
    EXPECT_EQ(g.p.playback.differs, "");
}

TEST(ReplayControls, OneTickRollsTheBallsOneTickAndPauses) {
    PlayedBack g(parse_record(self_play_records(7, Screen{}, 3).back()));
    until_rolling(g);
    const std::uint64_t rolled = g.p.playback.rolled;
    // Pressed while the replay runs, the button both pauses it and rolls one tick. From tick 3 the
    // count goes to 4, and the key 't' below takes it to 5, which the caption then names.
    g.p.ui.replay_tick.click();
    EXPECT_TRUE(g.p.playback.paused);
    EXPECT_EQ(g.p.playback.rolled, rolled + 1);
    g.p.ui.window.user_key_or_click('t');
    EXPECT_EQ(g.p.playback.rolled, rolled + 2);
    EXPECT_NE(g.p.ui.replay_status.caption.find("paused at tick " + std::to_string(rolled + 2)), std::string::npos)
        << g.p.ui.replay_status.caption;
    // Stepped through to its end a tick at a time, the replay rests where the record says.
    for (int i = 0; i < 2000000 && g.p.playback.on; ++i) g.p.ui.replay_tick.click();
    // The loop above has a limit, so this tells a finished replay from one that stuck. To finish,
    // the button must also carry the replay from one shot to the next, not only through a roll.
    EXPECT_FALSE(g.p.playback.on);
    EXPECT_EQ(g.p.playback.differs, "");
}

TEST(ReplayControls, AQuarterSpeedRollsEachTickFourTimesAsLong) {
    PlayedBack g(parse_record(self_play_records(7, Screen{}, 3).back()));
    // Read before the replay is slowed, so that the checks hold for whatever interval the game
    // uses.
    const int interval = g.p.timers.ballrolling.interval();
    g.p.ui.replay_slow.click();
    EXPECT_EQ(g.p.timers.ballrolling.interval(), 4 * interval);
    EXPECT_EQ(g.p.ui.replay_slow.caption, "Full speed");
    EXPECT_NE(g.p.ui.replay_status.caption.find("quarter speed"), std::string::npos) << g.p.ui.replay_status.caption;
    g.p.ui.window.user_key_or_click('q');
    EXPECT_EQ(g.p.timers.ballrolling.interval(), interval);
    // Slows the replay again, so that it runs to its end at quarter speed and the last check sees
    // the interval put back by the end itself, not by a key.
    g.p.ui.window.user_key_or_click('q');
    ASSERT_TRUE(g.play_to_end());
    EXPECT_EQ(g.p.playback.differs, "") << "a slower replay plays the same game";
    EXPECT_EQ(g.p.timers.ballrolling.interval(), interval) << "the game after it rolls at its own pace";
}

TEST(ReplayControls, NextShotFromAPausedRollGoesOnToTheNextShotStillPaused) {
    const GameRecord r = parse_record(self_play_records(7, Screen{}, 3).back());
    PlayedBack g(r);
    until_rolling(g);
    g.p.ui.window.user_key_or_click('p');
    // On a paused roll this finishes the shot and sets up the next one; on a shot being shown, as
    // with 'n' below, it plays that shot. The two presses therefore make two shots.
    g.p.ui.replay_next.click();
    EXPECT_EQ(g.p.playback.rolling, 0u) << "the shot came to rest";
    EXPECT_TRUE(g.p.timers.aimingque.enabled()) << "the next shot is set up";
    EXPECT_TRUE(g.p.playback.paused);
    g.p.ui.window.user_key_or_click('n');
    EXPECT_EQ(g.p.playback.shots, 2u) << "the shot shown is played at once";
}

TEST(ReplayControls, TheReplaysBarShowsOnlyWhileItPlaysAndItsEndReleasesEveryTimer) {
    PlayedBack g(parse_record(self_play_records(7, Screen{}, 3).back()));
    const std::initializer_list<const Button*> bar{&g.p.ui.replay_pause, &g.p.ui.replay_slow, &g.p.ui.replay_tick,
                                                   &g.p.ui.replay_next};
    for (const Button* b : bar) EXPECT_TRUE(b->visible()) << b->name();
    until_rolling(g);
    // Taken at full speed, as the value that the end of the replay must restore.
    const int interval = g.p.timers.ballrolling.interval();
    g.p.ui.replay_pause.click();
    g.p.ui.replay_slow.click();
    // Ends the replay while it is both paused and slowed, so that the end has both to undo.
    g.p.ui.selfplaymode.click();
    EXPECT_FALSE(g.p.playback.on);
    for (const Button* b : bar) EXPECT_FALSE(b->visible()) << b->name();
    // A timer still held would stay enabled but never tick, and the game that follows would stand
    // still.
    for (const Timer* t : {&g.p.timers.Gamestart, &g.p.timers.aimingque, &g.p.timers.ballrolling})
        EXPECT_FALSE(t->held()) << t->name();
    EXPECT_EQ(g.p.timers.ballrolling.interval(), interval);
    // Steps the new game as well, since flags alone do not show that its timers run.
    EXPECT_TRUE(step_until(g.p, [&] { return g.p.timers.Gamestart.ticks() > 0 && g.p.timers.aimingque.enabled(); }))
        << "self-play racks and aims on its own";
}

}  // namespace
}  // namespace qm
