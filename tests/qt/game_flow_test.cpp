// A game played through the real widgets of the window, offscreen: "CLICK
// HERE TO PLAY", dragging the english dot and the cue ball, SHOOT, and the
// shot counted. The game's timers are stepped by hand.
#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "qt/pool_view.h"
#include "shown_game.h"

namespace qm {
namespace {

using QtGame = ShownGame;

TEST_F(QtGame, ClickHereToPlayThenDragTheDotAndTheCueBallAndShoot) {
    ASSERT_TRUE(step_until([&] { return p.timers.Gamestart.ticks() > 0; }));
    ASSERT_TRUE(p.ui.play.visible());
    click(p.ui.play);
    ASSERT_TRUE(step_until([&] { return p.timers.Gamestart.ticks() > 1; }));
    ASSERT_EQ(p.mode.interactive, 1);
    ASSERT_TRUE(view.widget_for(p.ui.shoot)->isVisible());

    // The english dot, dragged left: the next aiming tick turns it into left english.
    const double dot_left = p.ui.bluedot.left();
    drag(p.ui.bluedot, QPoint(-20, 0));
    EXPECT_LT(p.ui.bluedot.left(), dot_left);
    p.timers.aimingque.tick();
    EXPECT_LT(p.table.b1spinz, 0);

    // The cue ball, dragged up and to the right on the cloth.
    const double x = p.table.b1x, y = p.table.b1y;
    drag(p.ui.qball3, QPoint(100, -50));
    p.timers.aimingque.tick();
    EXPECT_NEAR(p.table.b1x, x + 100 * 15, 15);
    EXPECT_NEAR(p.table.b1y, y - 50 * 15, 15);

    click(p.ui.shoot);
    EXPECT_EQ(p.score.shots, 1);
    EXPECT_TRUE(p.timers.ballrolling.enabled());
    EXPECT_FALSE(p.timers.aimingque.enabled());
    EXPECT_FALSE(view.widget_for(p.ui.shoot)->isEnabled());
    EXPECT_TRUE(view.widget_for(p.ui.restart)->isEnabled());
}

TEST_F(QtGame, AnInteractiveGamePlaysToItsMessage) {
    ASSERT_TRUE(step_until([&] { return p.timers.Gamestart.ticks() > 0; }));
    click(p.ui.play);
    ASSERT_TRUE(step_until([&] { return p.timers.Gamestart.ticks() > 1; }));
    p.settings.trails = 0;
    // SHOOT whenever a shot is set up, with the aim the guide gives, until the game ends.
    for (int shot = 0; shot < 300 && p.score.done + p.score.rf + p.score.sd == 0; ++shot) {
        ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled() || p.score.done + p.score.rf + p.score.sd > 0; }));
        if (p.score.done + p.score.rf + p.score.sd > 0) break;
        p.timers.aimingque.tick();  // let the guide aim from where the cue ball stands
        click(p.ui.shoot);
    }
    ASSERT_GT(p.score.done + p.score.rf + p.score.sd, 0);
    EXPECT_TRUE(view.widget_for(p.ui.replay)->isVisible());
    EXPECT_TRUE(view.widget_for(p.ui.selfplay)->isVisible());
    EXPECT_FALSE(view.widget_for(p.ui.shoot)->isVisible());
    const bool message = p.ui.redfirst.visible() || p.ui.suddendeath.visible() || p.score.shots == 1 || p.ui.score2.visible() ||
                         p.ui.score3.visible() || p.ui.score4.visible() || p.ui.score5.visible() || p.ui.score6.visible() ||
                         p.ui.score7.visible() || p.ui.score8.visible() || p.ui.score9.visible() || p.ui.score10.visible() ||
                         p.ui.bigscore.visible();
    EXPECT_TRUE(message);

    // "PLAY AGAIN" racks another interactive game.
    click(p.ui.replay);
    const auto racks = p.timers.Gamestart.ticks();
    ASSERT_TRUE(step_until([&] { return p.timers.Gamestart.ticks() > racks; }));
    EXPECT_EQ(p.mode.interactive, 1);
    EXPECT_EQ(p.score.shots, 0);
}

}  // namespace
}  // namespace qm
