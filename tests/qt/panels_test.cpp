// The About panel and, in an interactive game, the shot help with its hint,
// opened through the game's own buttons and rendered offscreen: each picture
// stands whole at its place with its "OK" in front. The renders are kept as
// PNG files beside the tests for a look by eye.
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "qt/pool_view.h"
#include "qt/focus_mark.h"
#include "shown_game.h"

namespace qm {
namespace {

struct Panels : ShownGame {
    QImage render(const char* keep_as) {
        const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(folder);
        shot.save(folder + "/" + keep_as);
        return shot;
    }
    // Pixels of a picture that differ in the render, outside the controls standing over it.
    int differences(const QImage& shot, const PictureBox& box, std::initializer_list<const Control*> over) {
        const QImage want = view.artwork().picture(box.picture()).convertToFormat(QImage::Format_RGB32);
        const QRect at = view.surface().pixels(box.rect());
        EXPECT_EQ(at.size(), want.size()) << box.name();
        int n = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QPoint q = at.topLeft() + QPoint(x, y);
                bool covered = false;
                for (const Control* c : over) covered |= view.surface().pixels(c->rect()).contains(q);
                // The ring round the focused control stands over the picture too.
                covered |= view.focus_mark().isVisible() && view.focus_mark().geometry().contains(q);
                if (!covered && shot.pixel(q) != want.pixel(x, y)) ++n;
            }
        return n;
    }
};

TEST_F(Panels, AboutStandsCentredUnderTheTopBarWithItsOK) {
    ASSERT_TRUE(step_until([&] { return p.timers.Gamestart.ticks() > 0; }));  // self-play under way
    p.ui.about.click();
    ASSERT_TRUE(p.ui.about_text.visible());
    const QImage shot = render("panels_about.png");
    EXPECT_EQ(differences(shot, p.ui.about_text, {&p.ui.about_ok}), 0);
    const QRect box = view.surface().pixels(p.ui.about_text.rect());
    EXPECT_NEAR(box.center().x(), 512, 1);
    EXPECT_EQ(box.top(), view.surface().pixels(p.ui.about.rect()).bottom() + 1);
    // Its "OK" stands in front, inside the lower right.
    const QRect ok = view.widget_for(p.ui.about_ok)->geometry();
    EXPECT_TRUE(box.contains(ok));
    EXPECT_GT(ok.left(), box.left() + box.width() * 0.85);
    EXPECT_NE(shot.pixelColor(ok.center()), QColor(255, 255, 255));
    // The name in red on white.
    int red = 0;
    for (int y = box.top(); y < box.top() + box.height() * 3 / 4; ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 1500);
}

TEST_F(Panels, TheShotHelpAndItsHintStandOverTheTableInAnInteractiveGame) {
    ASSERT_TRUE(step_until([&] { return p.timers.Gamestart.ticks() > 0; }));
    p.ui.play.click();
    ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled(); }));
    p.ui.help.click();
    ASSERT_TRUE(p.ui.poolhelp.visible() && p.ui.qball_hint.visible());
    const QImage shot = render("panels_help.png");
    EXPECT_EQ(differences(shot, p.ui.poolhelp, {&p.ui.OK}), 0);
    EXPECT_EQ(differences(shot, p.ui.qball_hint, {}), 0);
    const QRect help = view.surface().pixels(p.ui.poolhelp.rect()), hint = view.surface().pixels(p.ui.qball_hint.rect());
    EXPECT_NEAR(help.center().x(), 512, 1);
    EXPECT_NEAR(hint.center().x(), 512, 1);
    EXPECT_EQ(hint.top(), help.bottom() + 1);
    EXPECT_EQ(help.top(), view.surface().pixels(p.ui.about_text.rect()).top());
    // The light green "OK" in the help's lower right, and the table still under both.
    const QRect ok = view.widget_for(p.ui.OK)->geometry();
    EXPECT_TRUE(help.contains(ok));
    const QColor face = shot.pixelColor(ok.left() + 4, ok.center().y());  // the style shades it a little
    EXPECT_TRUE(face.green() > 240 && face.red() < 200 && face.blue() < 200) << face.name().toStdString();
    EXPECT_EQ(shot.pixelColor(hint.left() - 40, hint.center().y()), QColor(0, 192, 0));
    // Red letters of the heading, white on red in the hint.
    EXPECT_EQ(shot.pixelColor(hint.left() + 6, hint.bottom() - 6), QColor(192, 0, 0));
}

}  // namespace
}  // namespace qm
