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
    ASSERT_TRUE(step_until([&] { return p.Gamestart.ticks() > 0; }));
    ASSERT_TRUE(p.play.visible());
    click(p.play);
    ASSERT_TRUE(step_until([&] { return p.Gamestart.ticks() > 1; }));
    ASSERT_EQ(p.interactive, 1);
    ASSERT_TRUE(view.widget_for(p.shoot)->isVisible());

    // The english dot, dragged left: the next aiming tick turns it into left english.
    const double dot_left = p.bluedot.left();
    drag(p.bluedot, QPoint(-20, 0));
    EXPECT_LT(p.bluedot.left(), dot_left);
    p.aimingque.tick();
    EXPECT_LT(p.b1spinz, 0);

    // The cue ball, dragged up and to the right on the cloth.
    const double x = p.b1x, y = p.b1y;
    drag(p.qball3, QPoint(100, -50));
    p.aimingque.tick();
    EXPECT_NEAR(p.b1x, x + 100 * 15, 15);
    EXPECT_NEAR(p.b1y, y - 50 * 15, 15);

    click(p.shoot);
    EXPECT_EQ(p.shots, 1);
    EXPECT_TRUE(p.ballrolling.enabled());
    EXPECT_FALSE(p.aimingque.enabled());
    EXPECT_FALSE(view.widget_for(p.shoot)->isEnabled());
    EXPECT_TRUE(view.widget_for(p.restart)->isEnabled());
}

TEST_F(QtGame, AnInteractiveGamePlaysToItsMessage) {
    ASSERT_TRUE(step_until([&] { return p.Gamestart.ticks() > 0; }));
    click(p.play);
    ASSERT_TRUE(step_until([&] { return p.Gamestart.ticks() > 1; }));
    p.trails = 0;
    // SHOOT whenever a shot is set up, with the aim the guide gives, until the game ends.
    for (int shot = 0; shot < 300 && p.done + p.rf + p.sd == 0; ++shot) {
        ASSERT_TRUE(step_until([&] { return p.aimingque.enabled() || p.done + p.rf + p.sd > 0; }));
        if (p.done + p.rf + p.sd > 0) break;
        p.aimingque.tick();  // let the guide aim from where the cue ball stands
        click(p.shoot);
    }
    ASSERT_GT(p.done + p.rf + p.sd, 0);
    EXPECT_TRUE(view.widget_for(p.replay)->isVisible());
    EXPECT_TRUE(view.widget_for(p.selfplay)->isVisible());
    EXPECT_FALSE(view.widget_for(p.shoot)->isVisible());
    const bool message = p.redfirst.visible() || p.suddendeath.visible() || p.shots == 1 || p.score2.visible() ||
                         p.score3.visible() || p.score4.visible() || p.score5.visible() || p.score6.visible() ||
                         p.score7.visible() || p.score8.visible() || p.score9.visible() || p.score10.visible() ||
                         p.bigscore.visible();
    EXPECT_TRUE(message);

    // "PLAY AGAIN" racks another interactive game.
    click(p.replay);
    const auto racks = p.Gamestart.ticks();
    ASSERT_TRUE(step_until([&] { return p.Gamestart.ticks() > racks; }));
    EXPECT_EQ(p.interactive, 1);
    EXPECT_EQ(p.shots, 0);
}

}  // namespace
}  // namespace qm
