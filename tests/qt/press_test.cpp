// A press on a picture that stands in front of the cue ball: the picture
// catches it, and nothing behind it starts to move.
#include <gtest/gtest.h>

#include <QTest>

#include "aiming/drawing.h"
#include "shown_game.h"
#include "../core/stepping.h"

namespace qm {
namespace {

struct PictureInFront : ShownGame {
    // "CLICK HERE TO PLAY" and the first shot of an interactive game set up.
    void play() {
        ASSERT_TRUE(take_over(p));
    }
};

TEST_F(PictureInFront, CatchesAPressOverTheCueBallAndNoDragStarts) {
    play();
    // The cue ball goes where the help picture will open, then the help opens over it.
    Image& q = current_qball(p.ui, p.table);
    p.ui.window.user_drop(q, p.ui.poolhelp.left() + p.ui.poolhelp.width() / 2, p.ui.poolhelp.top() + p.ui.poolhelp.height() / 2);
    ASSERT_TRUE(step_until([&] { return p.timers.aimingque.ticks() > 0; }));
    p.ui.help.click();
    QWidget* picture = view.widget_for(p.ui.poolhelp);
    ASSERT_TRUE(picture->isVisible());
    const QRect cue = view.surface().extent_pixels(q);
    ASSERT_TRUE(picture->geometry().intersects(cue)) << "the help picture covers the cue ball";
    const QPoint at = picture->mapFromParent(cue.intersected(picture->geometry()).center());
    const double left = q.left();
    QTest::mousePress(picture, Qt::LeftButton, {}, at);
    EXPECT_EQ(view.dragging(), nullptr);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, at + QPoint(200, 0));
    EXPECT_EQ(q.left(), left);
}

}  // namespace
}  // namespace qm
