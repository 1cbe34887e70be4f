// The best games in the window: the player's finished games enter the list
// (self-play and replays do not), the ranking line tells each its place, and
// the panel shows a table's best ten and replays a row's game.
#include <gtest/gtest.h>

#include <string>

#include "flow/best_games.h"
#include "flow_fixture.h"

namespace qm {
namespace {

// A game whose object balls are all down but the ones asked for, so that the
// next gentle shot ends it: won when none is left, lost when the 8-ball is
// down and a red is not.
struct EndingGame : FlowGame {
    explicit EndingGame(bool interactive = true) {
        platform.keeps_records = true;
        rack(interactive);
    }
    void finish(bool win) {
        sink(p.table.b2x, p.table.ball2);
        if (win) sink(p.table.b3x, p.table.ball3);
        sink(p.table.b4x, p.table.ball4);
        gentle_shot();
        until_shot_settles();
    }
};

TEST(FinishedGames, ThePlayersWonGameEntersTheListWithItsRecordAndIsToldItsPlace) {
    EndingGame g;
    g.finish(true);
    ASSERT_EQ(g.platform.best.games.size(), 1u);
    const FinishedGame& f = g.platform.best.games[0];
    EXPECT_EQ(f.outcome, "won");
    EXPECT_EQ(f.score, g.p.score.shots);
    EXPECT_EQ(f.lost, 0);
    EXPECT_FALSE(f.retry);
    EXPECT_EQ(f.table, (TableSize{g.p.ui.ball_maker.value(), g.p.ui.pocket_maker.value()}));
    EXPECT_EQ(f.record, HeadlessPlatform::record_name(g.p.log.game)) << "its record is named";
    EXPECT_TRUE(g.p.ui.bestline.visible());
    EXPECT_EQ(g.p.ui.bestline.caption, "A new best on this table");

    // The line goes at the next rack; the game's end is counted once however long it waits.
    g.step_until([&] { return g.p.timers.gameover_wait > 20; });
    EXPECT_EQ(g.platform.best.games.size(), 1u);
    g.p.ui.replay.click();
    g.step_until([&] { return g.p.timers.aimingque.enabled(); });
    EXPECT_FALSE(g.p.ui.bestline.visible());
}

TEST(FinishedGames, ALostGameIsListedButNeverRanksAndTellsTheBestToBeat) {
    EndingGame g;
    g.platform.best.games.push_back({"2026-12-01T10:00:00", 4, 0, false, "won",
                                     {g.p.ui.ball_maker.value(), g.p.ui.pocket_maker.value()}, ""});
    g.finish(false);
    ASSERT_EQ(g.platform.best.games.size(), 2u);
    EXPECT_EQ(g.platform.best.games[1].outcome, "redfirst");
    EXPECT_EQ(g.p.ui.bestline.caption, "The best to beat on this table: 4 shots");
}

TEST(FinishedGames, SelfPlayAndReplaysAreNotListed) {
    EndingGame self_play(false);
    self_play.p.log.self_play = true;  // recorded, yet not the player's
    self_play.finish(true);
    EXPECT_TRUE(self_play.platform.best.games.empty());

    EndingGame played;
    played.finish(true);
    EndingGame replayed;
    replayed.platform.best = played.platform.best;
    replayed.platform.records = played.platform.records;
    replayed.p.ui.best_games.click();
    replayed.p.ui.best_ten.pick(0);
    ASSERT_TRUE(replayed.p.playback.on) << replayed.p.ui.best_ten.note();
    ASSERT_TRUE(replayed.step_until([&] { return game_over(replayed.p.score) && replayed.p.timers.gameover_wait > 2; }));
    EXPECT_EQ(replayed.platform.best.games.size(), 1u) << "the replay added nothing";
}

TEST(FinishedGames, RankUnderTheEasiestTableTheyWerePlayedOn) {
    GameLog log;
    log.record.header.ball_size = 300;
    log.record.header.pocket_size = 700;
    RecordEntry first, retry, second;
    first.shot.ball_size = 300;
    first.shot.pocket_size = 700;
    first.shot.resized = {{5, 280, 900}};
    retry.retry = true;
    second.shot.ball_size = 320;
    second.shot.pocket_size = 650;
    log.record.entries = {first, retry, second};
    Score score;
    score.shots = 6;
    score.penalties = 1;
    score.done = 1;
    const FinishedGame g = finished_game(score, log);
    EXPECT_EQ(g.table, (TableSize{280, 900})) << "the smallest balls and the largest pockets of any shot";
    EXPECT_TRUE(g.retry);
    EXPECT_EQ(g.lost, 1);
    EXPECT_EQ(g.outcome, "won");
}

TEST(BestGamesPanel, ShowsTheTablesAndTheChosenTablesBestTenAndClosesToItsButton) {
    EndingGame g;
    const TableSize here{g.p.ui.ball_maker.value(), g.p.ui.pocket_maker.value()};
    for (int i = 0; i < 12; ++i)
        g.platform.best.games.push_back({"2026-12-01T10:00:" + std::to_string(10 + i), 20.0 - i, 0, i == 11, "won", here, ""});
    g.platform.best.games.push_back({"2026-12-02T10:00:00", 3, 1, false, "won", {here.ball + 1, here.pocket}, ""});
    g.p.ui.best_games.click();
    ASSERT_TRUE(g.p.ui.best_ten.visible());
    EXPECT_EQ(g.p.ui.best_tables.rows().size(), 2u);
    EXPECT_EQ(g.p.ui.best_tables.current(), 0) << "opened on the table the sliders are set to";
    ASSERT_EQ(g.p.ui.best_ten.rows().size(), 10u);
    EXPECT_EQ(g.p.ui.best_ten.rows()[0], (std::vector<std::string>{"1", "9 shots", "2026-12-01 10:00", "0", "yes"}));
    EXPECT_EQ(g.p.ui.best_ten.rows()[9][1], "18 shots");
    EXPECT_NE(g.p.ui.best_ten.note().find("12 games played, average score of the games won 14.5"),
              std::string::npos)
        << g.p.ui.best_ten.note();
    EXPECT_EQ(g.p.ui.window.focus(), &g.p.ui.best_ten);

    g.p.ui.best_tables.set_current(1);
    ASSERT_EQ(g.p.ui.best_ten.rows().size(), 1u);
    EXPECT_EQ(g.p.ui.best_ten.rows()[0][1], "3 shots");

    g.p.ui.best_ten.pick(0);
    EXPECT_NE(g.p.ui.best_ten.note().find("not kept"), std::string::npos) << "a game without a record says so";
    EXPECT_FALSE(g.p.playback.on);

    g.p.ui.best_ok.click();
    EXPECT_FALSE(g.p.ui.best_ten.visible());
    EXPECT_EQ(g.p.ui.window.focus(), &g.p.ui.best_games);
}

}  // namespace
}  // namespace qm
