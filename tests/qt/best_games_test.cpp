// The best games panel in the window: its tables are real tables a screen
// reader reads by rows and columns, the keys move through them, and Enter on
// a row of the best ten replays that game.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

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
}

}  // namespace
}  // namespace qm
