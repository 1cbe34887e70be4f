// The best games panel in the window: its tables are real tables a screen
// reader reads by rows and columns, the keys move through them, and Enter on
// a row of the best ten replays that game; and the records of the best games
// kept through more games than the record folder keeps.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <set>

#include "qt/qt_platform.h"
#include "state/ball.h"
#include "../core/stepping.h"

#include "keyboard_focus.h"
#include "shown_game.h"

namespace qm {
namespace {

struct BestGamesPanel : ShownGame {
    // Two tables with games on them: the current one with three won games
    // (the first with its record kept), another with one.
    void SetUp() override {
        ShownGame::SetUp();
        platform.keeps_records = true;
        here = {p.ui.ball_maker.value(), p.ui.pocket_maker.value()};
        platform.best.games = {{"2026-12-01T10:00:00", 7, 0, false, "won", here, ""},
                               {"2026-12-02T10:00:00", 5, 1, true, "won", here, ""},
                               {"2026-12-03T10:00:00", 9, 0, false, "won", here, ""},
                               {"2026-12-04T10:00:00", 3, 0, false, "won", {here.ball + 15, here.pocket}, ""}};
    }
    QTableWidget* table(const Grid& g) { return view.widget_for(g)->findChild<QTableWidget*>(); }
    TableSize here;
};

TEST_F(BestGamesPanel, ShowsTheBestTenAsATableAScreenReaderReadsByRowsAndColumns) {
    click(p.ui.best_games);
    QTableWidget* ten = table(p.ui.best_ten);
    ASSERT_NE(ten, nullptr);
    ASSERT_TRUE(ten->isVisible());
    EXPECT_EQ(ten->rowCount(), 3);
    EXPECT_EQ(ten->horizontalHeaderItem(1)->text(), "Score");
    EXPECT_EQ(ten->item(0, 1)->text(), "5 shots");
    EXPECT_EQ(ten->item(0, 4)->text(), "yes");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ten);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Table);
    EXPECT_EQ(a->text(QAccessible::Name), "Best ten on this table");
    ASSERT_NE(a->tableInterface(), nullptr);
    EXPECT_EQ(a->tableInterface()->rowCount(), 3);
    EXPECT_EQ(a->tableInterface()->columnCount(), 5);
    EXPECT_EQ(table(p.ui.best_tables)->rowCount(), 2);
}

TEST_F(BestGamesPanel, KeysChooseATableAndEnterReplaysARowsGame) {
    SKIP_UNLESS_KEYBOARD_FOCUS(view);
    click(p.ui.best_games);
    QTableWidget* tables = table(p.ui.best_tables);
    tables->setFocus();
    QTest::keyClick(tables, Qt::Key_Down);
    EXPECT_EQ(p.ui.best_tables.current(), 1);
    EXPECT_EQ(table(p.ui.best_ten)->rowCount(), 1) << "the other table's best ten";
    EXPECT_EQ(table(p.ui.best_ten)->item(0, 1)->text(), "3 shots");

    QTest::keyClick(tables, Qt::Key_Up);
    QTableWidget* ten = table(p.ui.best_ten);
    ten->setFocus();
    QTest::keyClick(ten, Qt::Key_Return);
    EXPECT_NE(p.ui.best_ten.note().find("not kept"), std::string::npos) << p.ui.best_ten.note();
    EXPECT_FALSE(p.playback.on);

    // One click on a row picks it as Enter does.
    p.ui.best_ten.set_note("");
    QTest::mouseClick(ten->viewport(), Qt::LeftButton, {}, ten->visualItemRect(ten->item(0, 1)).center());
    EXPECT_NE(p.ui.best_ten.note().find("not kept"), std::string::npos) << "a click picks the row";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Every object ball down but the cue ball, then a soft shot away from the
// cushions: the game is won at its rest, in one shot.
void win_at_once(Pool& p) {
    for (int n = 2; n <= 4; ++n) {
        BallRef b = ball(p.table, n);
        b.x = 2 * p.sizes.scx;
        b.on = 0;
    }
    p.ui.qline.set_value(8142);
    p.ui.strength.set_value(p.ui.strength.min());
    p.ui.shoot.click();
}

TEST(BestGamesKept, TheBestTensRecordsOutliveThePruningOfMoreThan200Games) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPlatform platform{QString()};  // no preferences kept
    const std::string games = (dir.path() + "/games").toStdString();
    platform.keep_records_in(games);
    Pool p(platform, Screen{1024, 768, 15});
    start_game(p);
    ASSERT_TRUE(step_until(p, [&] { return p.timers.Gamestart.ticks() > 0; }));
    p.ui.play.click();
    constexpr int kGames = 230;
    for (int game = 0; game < kGames; ++game) {
        ASSERT_TRUE(step_until(p, [&] { return p.timers.aimingque.enabled() && p.mode.interactive == 1; }))
            << "game " << game;
        win_at_once(p);
        ASSERT_TRUE(step_until(p, [&] { return game_over(p.score) && p.ui.replay.visible(); })) << "game " << game;
        p.ui.replay.click();  // PLAY AGAIN
    }
    std::string trouble;
    const BestGames list = platform.best_games(trouble);
    EXPECT_TRUE(trouble.empty()) << trouble;
    ASSERT_EQ(list.games.size(), std::size_t{kGames});
    const std::set<std::string> best = kept_records(list);
    ASSERT_EQ(best.size(), kBestShown);
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(games)) files += e.path().extension() == ".quillmere";
    EXPECT_EQ(files, 200 + kBestShown) << "the newest 200, and the best ten, which are the oldest";
    for (const std::string& name : best) EXPECT_TRUE(std::filesystem::exists(games + "/" + name)) << name;
}

}  // namespace
}  // namespace qm
