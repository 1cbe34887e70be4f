/*
 * Drives a PoolView over a headless Pool model and checks both directions of the link: model state
 * and painting must come out as the right pixels and widget states, and mouse, key and focus
 * events on the widgets must come back as model callbacks and values. The Window1024 fixture owns
 * the platform, model and view. Most pixel tests call start(), then stop_timers(), change the
 * model and read the result through screen() or pixel(), which show the window on first use. Model
 * coordinates are twips, 15 to a pixel, so expected values are worked out by multiplying or
 * dividing by 15.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "qt/pool_view.h"
#include "version.h"
#include "keyboard_focus.h"

namespace qm {
namespace {

// Compared exactly with rendered pixels, so a change to the table's colours must be made here too.
// The exclusive-or results in the aiming line tests are also worked out from kCloth and kBlack.
const QColor kRail(128, 64, 0), kCushion(0, 128, 0), kCloth(0, 192, 0), kBlack(0, 0, 0);

// A window model of a 1024 x 768 screen at 96 dots per inch, with its view.
struct Window1024 : ::testing::Test {
    // Member order matters: the model is built on the platform and the view on the model's window,
    // and destruction runs in reverse, so the view goes before the window it refers to.
    HeadlessPlatform platform;
    Pool p{platform, Screen{1024, 768, 15}};
    // 96 dots per inch over 1440 twips per inch gives 15 twips per pixel, matching the 15 in the
    // Screen above.
    PoolView view{p.ui.window, 96};

    // Separate from construction, so tests of a single control can place it themselves without a
    // laid-out table.
    void start() {
        start_game(p);
    }
    // Keeps the game still: its real timers would otherwise tick while a test
    // waits for the window to show, and a new rack wipes the painting.
    void stop_timers() {
        // Call this after start(), so that timers switched on at start-up are caught as well. It
        // disables only what exists now; a handler that enables a timer later sets it running
        // again.
        for (Timer* t : p.ui.window.timers()) t->set_enabled(false);
    }
    // What the window shows: every paint copies it from the game's own image,
    // so a render of the whole window is what any buffer of the platform gets.
    QImage screen() {
        // The first call waits for exposure and so runs the event loop. A test that needs a still
        // table must therefore stop the timers before its first screen() or pixel().
        if (!view.isVisible()) show();
        // RGB32 has no alpha, so pixelColor() gives opaque colours that compare equal to plain
        // QColor(r, g, b) values.
        return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Truncates to the pixel that contains the point: 179 twips gives pixel 11, and 180 gives
    // pixel 12. Each call renders the whole window, so loops over many pixels should take one
    // screen() instead.
    QColor pixel(double x_twips, double y_twips) {
        return screen().pixelColor(int(x_twips / 15), int(y_twips / 15));
    }
    // Returns void because ASSERT_TRUE needs a void function. 1024 x 768 pixels is the size of the
    // Screen given to the model, so pixel and twip positions line up.
    void show() {
        view.resize(1024, 768);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
};

// What the model says lies on top at a pixel: the colour a shape shows there,
// or nothing when the pixel is too near an edge, a line, a picture, a label or
// a widget to be sure.
struct Expected {
    // False by default, so a plain "return {}" means that the pixel can't be judged and callers
    // must skip it.
    bool decidable = false;
    QColor colour;
};

// Works out a colour from the model alone, independently of the drawing code. Widgets are ruled
// out first because they cover all drawn graphics; then the graphics are searched from front to
// back until one settles the pixel. x and y are pixels, not twips.
Expected expected_at(Pool& p, Surface& s, double x, double y) {
    constexpr double m = 4;  // pixels of doubt around every edge
    for (Control* c : p.ui.window.controls()) {
        if (c->graphic() || !c->visible()) continue;
        // A widget's look depends on the style, so its whole area plus the margin is left
        // undecided.
        if (s.pixels(c->rect()).adjusted(-m, -m, m, m).contains(int(x), int(y))) return {};
    }
    const auto& g = p.ui.window.graphics();
    // Reverse order, because later graphics are drawn over earlier ones: the first filled shape
    // that contains the pixel is the one seen.
    for (auto it = g.rbegin(); it != g.rend(); ++it) {
        Control* c = *it;
        if (!c->visible()) continue;
        if (c->kind() == Kind::Line) {
            auto& l = static_cast<Line&>(*c);
            const double x1 = l.x1() / 15, y1 = l.y1() / 15, x2 = l.x2() / 15, y2 = l.y2() / 15;
            const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
            // Projects the pixel onto the line and clamps to 0..1, so that beyond an end the
            // distance is taken to that end point. A line of zero length would divide by zero, so
            // t = 0 measures to its single point.
            const double t = len2 > 0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / len2, 0.0, 1.0) : 0;
            // With a pen one pixel wide, anything nearer than 0.5 + 4 = 4.5 pixels is undecided.
            // Farther away the line can't matter and the search goes on below it.
            if (std::hypot(x - (x1 + t * dx), y - (y1 + t * dy)) < l.pen_width / 2.0 + m) return {};
            continue;
        }
        const QRect r = s.pixels(c->rect());
        if (c->kind() != Kind::Shape) {
            // Pictures and labels have contents that can't be predicted here. The test uses
            // extent_pixels rather than r, the area from the control's own rectangle.
            if (s.extent_pixels(*c).adjusted(-m, -m, m, m).contains(int(x), int(y))) return {};
            continue;
        }
        auto& sh = static_cast<Shape&>(*c);
        bool inside = false;
        if (sh.shape == ShapeKind::Rectangle) {
            // Three outcomes: at least 4 pixels inside counts as inside, within 4 pixels of an
            // edge is undecided, and farther out leaves inside false so that the next graphic
            // below is tried.
            if (r.adjusted(m, m, -m, -m).contains(int(x), int(y)))
                inside = true;
            else if (r.adjusted(-m, -m, m, m).contains(int(x), int(y)))
                return {};
        } else {
            QRectF e(r);
            if (sh.shape == ShapeKind::Circle) {
                // A circle takes the shorter side of its box as diameter and is centred: a 60 x 40
                // box gives a circle 40 wide with 10 pixels free at left and right. Other round
                // shapes fill the box as an ellipse.
                const double d = std::min(e.width(), e.height());
                e = QRectF(e.center().x() - d / 2, e.center().y() - d / 2, d, d);
            }
            // The ellipse equation with both radii changed by grow; a result up to 1 means inside.
            // For a radius of 20, q(-4) tests against 16 and q(4) against 24, and a pixel between
            // the two is undecided. The 0.5 measures from the pixel's centre.
            auto q = [&](double grow) {
                const double rx = e.width() / 2 + grow, ry = e.height() / 2 + grow;
                // A shape 8 pixels wide or less has no radius left after shrinking by 4. Returning
                // 2 means "not inside" and avoids dividing by zero or squaring away a negative
                // radius.
                if (rx <= 0 || ry <= 0) return 2.0;
                const double u = (x + 0.5 - e.center().x()) / rx, v = (y + 0.5 - e.center().y()) / ry;
                return u * u + v * v;
            };
            if (q(-m) <= 1)
                inside = true;
            else if (q(m) <= 1)
                return {};
        }
        if (inside && sh.filled) return {true, QColor(sh.fill_colour.r, sh.fill_colour.g, sh.fill_colour.b)};
        // An unfilled shape is see-through, so the search goes on below it, unless its border is 4
        // pixels or wider and may reach past the margin to this pixel.
        if (inside && sh.bordered && sh.border_width >= m) return {};
    }
    // No shape covers the pixel, so the window's own background shows.
    return {true, QColor(240, 240, 240)};
}

TEST_F(Window1024, AfterStartUpShowsRailCushionClothAndPocketsWhereTheLayoutPutsThem) {
    start();
    ASSERT_GT(p.ui.Rail.width(), 0) << "the table is laid out at start-up";
    view.resize(1024, 768);
    // Grabs without showing the window, so no wait runs the event loop and the timers can't move
    // the game between start() and the picture.
    const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(1024, 768));

    int rail = 0, cushion = 0, cloth = 0, black = 0, mismatches = 0;
    std::string first;
    // A step of 3 gives 256 rows of 342 samples, dense enough to meet the narrow bands without
    // judging all 786,432 pixels.
    for (int y = 0; y < 768; y += 3)
        for (int x = 0; x < 1024; x += 3) {
            const Expected want = expected_at(p, view.surface(), x, y);
            if (!want.decidable) continue;
            const QColor got = shot.pixelColor(x, y);
            if (got != want.colour) {
                // Counts each mismatch but describes just the first five, which keeps the failure
                // message readable.
                if (mismatches++ < 5)
                    first += " (" + std::to_string(x) + "," + std::to_string(y) + ") got " + got.name().toStdString() +
                             " want " + want.colour.name().toStdString();
                continue;
            }
            rail += want.colour == kRail;
            cushion += want.colour == kCushion;
            cloth += want.colour == kCloth;
            black += want.colour == kBlack;
        }
    EXPECT_EQ(mismatches, 0) << first;
    // Undecided pixels are skipped, so zero mismatches alone would also pass if hardly anything
    // had been judged. These minimums prove that each colour was really found, and in quantity.
    EXPECT_GT(rail, 500);
    EXPECT_GT(cushion, 100);
    EXPECT_GT(cloth, 20000);
    EXPECT_GT(black, 100);

    // And by name: the middle of the cloth, the top rail and cushion band between the second and third sight marks.
    auto at = [&](double x, double y) { return shot.pixelColor(int(x / 15), int(y / 15)); };
    // An eighth of the table's width, so 2.5 * dx lies halfway between two marks, clear of
    // anything drawn at them.
    const double dx = p.ui.Table.width() / 8;
    EXPECT_EQ(at(p.ui.Table.left() + p.ui.Table.width() / 2, p.ui.Table.top() + p.ui.Table.height() / 2), kCloth);
    EXPECT_EQ(at(p.ui.Table.left() + 2.5 * dx, p.ui.bumpers.top() / 2), kRail);
    EXPECT_EQ(at(p.ui.Table.left() + 2.5 * dx, (p.ui.bumpers.top() + p.ui.Table.top()) / 2), kCushion);
    // The point is 0.2 of the box left of and below its centre. That is about 0.28 from the
    // centre, within the 0.5 radius of a round pocket.
    EXPECT_EQ(at(p.ui.lowerleftpocket.left() + 0.3 * p.ui.lowerleftpocket.width(),
                  p.ui.lowerleftpocket.top() + 0.7 * p.ui.lowerleftpocket.height()),
              kBlack);
}

TEST_F(Window1024, WidgetsStandInFrontWithTheirCaptions) {
    start();
    auto* exit = qobject_cast<QPushButton*>(view.widget_for(p.ui.quit));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), "Exit");
    // isHidden() rather than isVisible(): the window isn't shown here, so no child is visible yet,
    // while isHidden() tells whether the child itself was hidden.
    EXPECT_FALSE(exit->isHidden());
    EXPECT_EQ(exit->geometry(), view.surface().pixels(p.ui.quit.rect()));
    EXPECT_TRUE(exit->font().bold());
    EXPECT_DOUBLE_EQ(exit->font().pointSizeF(), 8.25);
    EXPECT_TRUE(view.widget_for(p.ui.shoot)->isHidden());
    EXPECT_EQ(view.widget_for(p.ui.Table), nullptr);  // shapes are drawn, not widgets
}

TEST_F(Window1024, APaintedCircleShowsUntilARepaintOfItsRectangle) {
    start();
    stop_timers();  // nothing moves while the window shows
    const double x = p.ui.Table.left() + p.ui.Table.width() / 2, y = p.ui.Table.top() + p.ui.Table.height() / 2;
    // Read before painting, as the reference for the restored state. It also shows the window, so
    // the painting below lands on one already exposed.
    const QColor before = pixel(x, y);
    p.ui.window.set_fill({200, 0, 0});
    // A radius of 180 twips is 12 pixels. The point 179 twips up falls on the outermost row, where
    // the outline colour shows instead of the fill.
    p.ui.window.circle(x, y, 180, {160, 0, 0});
    EXPECT_EQ(pixel(x, y), QColor(200, 0, 0));
    EXPECT_EQ(pixel(x, y - 179), QColor(160, 0, 0));  // the one-pixel outline

    // Covers x - 1000 to x - 500, while the circle begins at x - 180, so the two don't meet.
    p.ui.window.repaint({x - 1000, y - 1000, 500, 500});  // somewhere else
    EXPECT_EQ(pixel(x, y), QColor(200, 0, 0));

    // Exactly the circle's bounding box, so fill and outline must both go.
    p.ui.window.repaint({x - 180, y - 180, 360, 360});
    EXPECT_EQ(pixel(x, y), before);
    EXPECT_EQ(pixel(x, y - 179), before);
}

TEST_F(Window1024, ARepaintRemovesOnlyThePaintingInsideItsRectangle) {
    start();
    stop_timers();  // nothing moves while the window shows
    const double x = p.ui.Table.left() + 3000, y = p.ui.Table.top() + 2000;
    p.ui.window.set_fill({0, 0, 200});
    p.ui.window.circle(x, y, 300, {0, 0, 200});
    // Spans x - 400 to x, so its right edge cuts the circle through the middle. The two probes lie
    // 150 twips to either side, half a radius from both the cut and the outline.
    p.ui.window.repaint({x - 400, y - 400, 400, 800});  // the circle's left half
    EXPECT_EQ(pixel(x - 150, y), kCloth);
    EXPECT_EQ(pixel(x + 150, y), QColor(0, 0, 200));  // the right half is still painted
}

TEST_F(Window1024, PaintingUnderAWidgetShowsAgainWhenTheWidgetGoes) {
    start();
    stop_timers();  // nothing moves while the window shows
    const double x = p.ui.Table.left() + p.ui.Table.width() / 2, y = p.ui.Table.top() + p.ui.Table.height() / 2;
    p.ui.about.move(x - 600, y - 300, 1200, 600);
    p.ui.about.show();
    p.ui.window.set_fill({200, 0, 0});
    // Painted while the button covers the spot; the painting must be kept although it can't be
    // seen yet.
    p.ui.window.circle(x, y, 150, {160, 0, 0});
    EXPECT_NE(pixel(x, y), QColor(200, 0, 0));  // the button stands in front
    p.ui.about.hide();
    EXPECT_EQ(pixel(x, y), QColor(200, 0, 0));
    // 450 twips left of centre is inside the button's former half width of 600 but outside the
    // circle's radius of 150, so it shows what the button alone had covered.
    EXPECT_EQ(pixel(x - 450, y), kCloth);  // and around it the table again
}

TEST_F(Window1024, ManyTicksPaintedWhileTheWindowIsNotShownLeaveTheLastCircleOnTop) {
    start();
    stop_timers();
    const double x = p.ui.Table.left() + p.ui.Table.width() / 2, y = p.ui.Table.top() + p.ui.Table.height() / 2;
    for (int i = 0; i < 20000; ++i) {
        // The 600-twip square reaches 300 from the centre, and a circle at most 150 + 6 = 156, so
        // each wipe removes the previous circle entirely.
        p.ui.window.repaint({x - 300, y - 300, 600, 600});  // a ball wiped and painted again, as a tick does
        p.ui.window.set_fill({i % 200, 0, 0});
        p.ui.window.circle(x + i % 7, y, 150, {0, 0, 0});
    }
    // 19999 % 7 is 0 and 19999 % 200 is 199, so the last circle sits at x with red 199. The one
    // before has red 198, so a picture one tick behind fails.
    EXPECT_EQ(pixel(x + 19999 % 7, y), QColor(19999 % 200, 0, 0));  // the last circle is on top
}

TEST_F(Window1024, ManyCirclesPaintedWhileTheWindowIsNotShownAllShowWhenItIs) {
    start();
    stop_timers();
    const double x = p.ui.Table.left() + 1000, y = p.ui.Table.top() + 1000;
    for (int i = 0; i < 10000; ++i) {  // trails: nothing wipes them
        p.ui.window.set_fill({200, 0, 0});
        // Five rows of 2000 circles, 300 twips (20 pixels) apart, each circle a fifth of a pixel
        // right of the one before.
        p.ui.window.circle(x + 3 * (i % 2000), y + 300 * (i / 2000), 100, {200, 0, 0});
    }
    // The first circle, i = 0, and below it the last, i = 9999, at column 1999 of row 4 (4 * 300 =
    // 1200). Both must survive, so neither end of a long run of painting may be dropped.
    EXPECT_EQ(pixel(x, y), QColor(200, 0, 0));
    EXPECT_EQ(pixel(x + 3 * 1999, y + 1200), QColor(200, 0, 0));
}

TEST_F(Window1024, ClearingThePaintingRestoresTheRetainedDrawingEverywhere) {
    start();
    stop_timers();  // nothing moves while the window shows
    const double x = p.ui.Table.left() + 1000, y = p.ui.Table.top() + 1000;
    const QColor before = pixel(x, y);
    p.ui.window.set_fill({0, 0, 0});
    p.ui.window.circle(x, y, 200, {0, 0, 0});
    ASSERT_EQ(pixel(x, y), kBlack);
    p.ui.window.clear_painting();
    EXPECT_EQ(pixel(x, y), before);
}

TEST_F(Window1024, TheAimingLineIsExclusiveOrAndStaysVisibleOverABall) {
    start();
    stop_timers();  // nothing moves while the window shows
    const double y = p.ui.Table.top() + p.ui.Table.height() / 2 + 7;  // the middle of a pixel row
    const double x = p.ui.Table.left() + p.ui.Table.width() / 2;
    ASSERT_EQ(pixel(x, y), kCloth);
    p.ui.qstickpath.set_points(x - 3000, y, x + 3000, y);
    p.ui.qstickpath.show();
    // Channel by channel, 192 xor 0 = 192 for red and 192 xor 192 = 0 for green, so the line turns
    // red on the cloth.
    EXPECT_EQ(pixel(x, y), QColor(192, 0, 0));  // (192,192,0) over the cloth
    // 60 twips is 4 pixels, off the thin line but well inside the ball of 20 pixels' radius
    // painted next. The same probe thus shows cloth first and black afterwards.
    EXPECT_EQ(pixel(x, y - 60), kCloth);

    p.ui.window.set_fill({0, 0, 0});
    // Painted after the line was shown, yet the line must still be combined on top: black xor
    // (192,192,0) leaves the line's own colour.
    p.ui.window.circle(x, y, 300, {0, 0, 0});
    EXPECT_EQ(pixel(x, y), QColor(192, 192, 0));  // over the black ball
    EXPECT_EQ(pixel(x, y - 60), kBlack);

    p.ui.qstickpath.hide();  // repaints the line's rectangle: line and ball are gone there
    EXPECT_EQ(pixel(x, y), kCloth);
}

TEST_F(Window1024, AnAimingLineAtASlantStaysVisibleOverTheClothBesideABallItCrosses) {
    start();
    stop_timers();  // nothing moves while the window shows
    const double x = p.ui.Table.left() + p.ui.Table.width() / 2, y = p.ui.Table.top() + p.ui.Table.height() / 2;
    p.ui.qstickpath.set_points(x - 3000, y - 600, x + 3000, y + 600);  // 400 pixels long
    p.ui.qstickpath.show();
    p.ui.window.set_fill({0, 0, 0});
    p.ui.window.circle(x, y, 300, {0, 0, 0});  // 40 pixels of the line lie on it
    const QImage img = screen();
    int over_cloth = 0, over_ball = 0;
    for (int yy = 0; yy < img.height(); ++yy)
        for (int xx = 0; xx < img.width(); ++xx) {
            over_cloth += img.pixelColor(xx, yy) == QColor(192, 0, 0);
            over_ball += img.pixelColor(xx, yy) == QColor(192, 192, 0);
        }
    // The line is 400 pixels wide and 80 high, so it has about one pixel per column. The ball
    // takes about 40 of them and leaves some 360; both limits allow a few pixels of rounding at
    // the ends and the ball's edge.
    EXPECT_GE(over_cloth, 350);
    EXPECT_GE(over_ball, 35);
}

TEST_F(Window1024, ALabelShowsItsBackgroundFrameAndCaption) {
    start();
    stop_timers();  // nothing moves while the window shows
    p.ui.score7.move(3000, 3000);
    p.ui.score7.show();
    const QImage img = screen();
    const QRect r = view.surface().pixels(p.ui.score7.rect());
    EXPECT_EQ(img.pixelColor(r.topLeft()), kBlack);  // single border
    EXPECT_EQ(img.pixelColor(r.left() + 3, r.bottom() - 3), QColor(240, 240, 240));
    int dark = 0;
    // Starts two pixels in, so the black border isn't counted as letters.
    for (int yy = r.top() + 2; yy < r.bottom() - 1; ++yy)
        for (int xx = r.left() + 2; xx < r.right() - 1; ++xx) dark += img.pixelColor(xx, yy).lightness() < 80;
    EXPECT_GT(dark, 50);  // the caption's letters
}

TEST_F(Window1024, EveryMessageFitsItsLabelWithNothingCutOff) {
    start();
    stop_timers();  // nothing moves while the window shows
    for (Label* l : {&p.ui.score2, &p.ui.score3, &p.ui.score4, &p.ui.score5, &p.ui.score6, &p.ui.score7, &p.ui.score8, &p.ui.score9,
                     &p.ui.score10, &p.ui.bigscore, &p.ui.redfirst, &p.ui.suddendeath, &p.ui.movemouse}) {
        // Names the label in any failure, since all of them run through the same checks.
        SCOPED_TRACE(l->name());
        // One spot over the cloth for all labels, so a transparent one has kCloth behind it. Each
        // is hidden at the end of its turn so that it can't show in the next label's picture.
        l->move(1500, 1500);
        l->show();
        const QImage img = screen();
        const QRect r = view.surface().pixels(l->rect());
        // The last rows inside the frame hold only the background: no line of text was cut.
        const QColor back = l->transparent ? kCloth : QColor(l->back.r, l->back.g, l->back.b);
        int text_at_bottom = 0, text = 0;
        for (int yy = r.top() + 2; yy <= r.bottom() - 2; ++yy)
            for (int xx = r.left() + 2; xx <= r.right() - 2; ++xx) {
                // Any pixel that differs from the background counts as ink, including the softened
                // edges of letters.
                const bool ink = img.pixelColor(xx, yy) != back;
                text += ink;
                // The loop ends at bottom - 2, so this row is the last one inside the frame that
                // is looked at. Ink there means that a line of text runs on to the label's edge.
                if (yy >= r.bottom() - 2) text_at_bottom += ink;
            }
        // Without this a blank label would pass the check below.
        EXPECT_GT(text, 100);
        EXPECT_EQ(text_at_bottom, 0);
        l->hide();
    }
}

TEST_F(Window1024, PaintingUpdatesOnlyWhereItDrew) {
    show();
    QRegion painted;
    struct Recorder : QObject {
        QRegion* r;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) *r += static_cast<QPaintEvent*>(e)->region();
            // False lets the paint event go on to the view, so recording doesn't change what is
            // drawn.
            return false;
        }
    } recorder;
    // r has no initial value, so it must be set before the filter is installed and the first paint
    // event can reach it.
    recorder.r = &painted;
    view.installEventFilter(&recorder);
    // Lets the paints left over from showing the window arrive first. They cover large areas and
    // would hide the size of the one under test, so the region is emptied afterwards.
    QCoreApplication::processEvents();
    painted = QRegion();

    p.ui.window.set_fill({200, 0, 0});
    p.ui.window.circle(6000, 4000, 200, {160, 0, 0});
    QCoreApplication::processEvents();
    EXPECT_FALSE(painted.isEmpty());
    // The circle is 400 twips across, about 27 pixels. The limit of 40 leaves room for outline and
    // rounding but fails if the whole window is updated.
    EXPECT_LT(painted.boundingRect().width(), 40);
    EXPECT_LT(painted.boundingRect().height(), 40);
    view.removeEventFilter(&recorder);
}

TEST_F(Window1024, ClickingARealButtonReachesTheModel) {
    show();
    int clicks = 0;
    p.ui.about.on_click = [&] { ++clicks; };
    p.ui.about.move(1500, 0, 1000, 400);
    QWidget* w = view.widget_for(p.ui.about);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    if (takes_keyboard_focus(view)) EXPECT_EQ(p.ui.window.focus(), &p.ui.about);  // the click moved the focus

    p.ui.about.disable();
    EXPECT_FALSE(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
    // Still 1: the click on the disabled widget must not reach on_click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Window1024, TheGameMovingTheFocusFocusesTheWidget) {
    show();
    SKIP_UNLESS_KEYBOARD_FOCUS(view);
    p.ui.ball_size.move(1500, 0, 1000, 400);
    p.ui.window.set_focus(p.ui.ball_size);
    EXPECT_TRUE(view.widget_for(p.ui.ball_size)->hasFocus());
    EXPECT_EQ(p.ui.window.focus(), &p.ui.ball_size);

    p.ui.ball_maker.move(1500, 500, 3000, 500);
    p.ui.ball_maker.show();
    p.ui.window.set_focus(p.ui.ball_maker);  // a scroll bar takes the keyboard focus too
    EXPECT_TRUE(view.widget_for(p.ui.ball_maker)->hasFocus());
}

TEST_F(Window1024, ArrowKeysOnAFocusedScrollBarAreCommittedSteps) {
    show();
    view.activateWindow();
    // Key events need an active window, so the test waits for activation before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    int changes = 0;
    p.ui.qline.on_change = [&] { ++changes; };
    p.ui.qline.move(1500, 3000, 4500, 300);
    p.ui.qline.show();
    p.ui.window.set_focus(p.ui.qline);
    QTest::keyClick(view.widget_for(p.ui.qline), Qt::Key_Right);
    // The bar starts at 5000 and an arrow key moves it by its single step of 2. It counts as one
    // finished change, unlike the steps of a thumb drag.
    EXPECT_EQ(p.ui.qline.value(), 5002);
    EXPECT_EQ(changes, 1);
}

struct ScrollBarTest : Window1024 {
    int changes = 0, scrolls = 0;
    QScrollBar* bar = nullptr;
    // Shows the window and puts the bar at 300 x 20 pixels, without starting a game. The callbacks
    // are set last, so both counters are 0 when a test begins.
    void SetUp() override {
        show();
        p.ui.qline.move(1500, 3000, 4500, 300);
        p.ui.qline.show();
        p.ui.qline.on_change = [this] { ++changes; };
        p.ui.qline.on_scroll = [this] { ++scrolls; };
        bar = qobject_cast<QScrollBar*>(view.widget_for(p.ui.qline));
        ASSERT_NE(bar, nullptr);
    }
    // Asks the widget's style where a part of the bar lies, so the tests hold no pixel positions
    // that differ between styles. The thumb's place depends on range, page step and position, so
    // the option is filled from the bar at each call; a rectangle taken earlier goes stale once
    // the value changes.
    QRect part(QStyle::SubControl sc) {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = Qt::Horizontal;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, bar);
    }
};

TEST_F(ScrollBarTest, MirrorsTheModelsRangeStepsAndValue) {
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 10000);
    EXPECT_EQ(bar->singleStep(), 2);
    EXPECT_EQ(bar->pageStep(), 20);
    EXPECT_EQ(bar->value(), 5000);
    // Setting the bar makes Qt report a new value. If that were passed back to the model, a second
    // change or a scroll would be counted here.
    p.ui.qline.set_value(7000);  // the program sets the value: one change, no echo
    EXPECT_EQ(bar->value(), 7000);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(ScrollBarTest, DraggingTheThumbGivesScrollEventsThenOneChangeOnRelease) {
    const QPoint grab = part(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QTest::mouseMove(bar, grab + QPoint(20, 0));
    QTest::mouseMove(bar, grab + QPoint(40, 0));
    // Each of the two moves gives at least one scroll, while the change waits for the release.
    EXPECT_GE(scrolls, 2);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(p.ui.qline.dragging());
    EXPECT_GT(p.ui.qline.value(), 5000);
    EXPECT_EQ(p.ui.qline.value(), bar->value());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab + QPoint(40, 0));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(p.ui.qline.dragging());
    EXPECT_EQ(p.ui.qline.value(), bar->value());
}

TEST_F(ScrollBarTest, AClickOnTheTrackOrAnArrowIsACommittedStep) {
    const QRect thumb = part(QStyle::SC_ScrollBarSlider);
    const QRect add_arrow = part(QStyle::SC_ScrollBarAddLine);
    // Halfway between thumb and right arrow is bare track, where a click moves one page: 5000 + 20
    // = 5020. The arrow then adds a single step of 2.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint((thumb.right() + add_arrow.left()) / 2, thumb.center().y()));
    EXPECT_EQ(p.ui.qline.value(), 5020);
    EXPECT_EQ(changes, 1);
    // The arrow's rectangle was taken before the first click but still holds, as only the thumb
    // moves with the value.
    QTest::mouseClick(bar, Qt::LeftButton, {}, add_arrow.center());
    EXPECT_EQ(p.ui.qline.value(), 5022);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(ScrollBarTest, ADisabledBarInTheModelKeepsItsValue) {
    p.ui.qline.set_value(6400);
    // set_value() above may itself count as a change, so the test compares with this number rather
    // than 0.
    const int changes_before = changes;
    p.ui.qline.disable();
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(bar->value(), 6400);
    // A click on the track of the disabled bar moves nothing.
    const QRect thumb = part(QStyle::SC_ScrollBarSlider);
    // Just right of the thumb, where an enabled bar would step by a page to 6420.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.right() + 5, thumb.center().y()));
    EXPECT_EQ(p.ui.qline.value(), 6400);
    EXPECT_EQ(bar->value(), 6400);
    EXPECT_EQ(changes, changes_before);
    p.ui.qline.enable();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(p.ui.qline.value(), 6400);
    EXPECT_EQ(bar->value(), 6400);
    p.ui.qline.hide();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(p.ui.qline.value(), 6400);
}

TEST_F(Window1024, OptionButtonsForwardFocusAndClicks) {
    show();
    int clicks = 0, focused = 0;
    p.ui.Option1.on_click = [&] { ++clicks; };
    p.ui.Option2.on_got_focus = [&] { ++focused; };
    p.ui.Option1.move(1500, 600, 1000, 400);
    p.ui.Option2.move(1500, 1000, 1000, 400);
    p.ui.Option1.show();
    p.ui.Option2.show();
    p.ui.Option1.set_selected(true);
    auto* on = qobject_cast<QRadioButton*>(view.widget_for(p.ui.Option1));
    auto* off = qobject_cast<QRadioButton*>(view.widget_for(p.ui.Option2));
    EXPECT_TRUE(on->isChecked());
    EXPECT_FALSE(off->isChecked());
    EXPECT_EQ(on->text(), "ON");

    SKIP_UNLESS_KEYBOARD_FOCUS(view);
    // Focus by keyboard moves the model's focus but must not call on_got_focus; otherwise tabbing
    // past an option would choose it.
    off->setFocus(Qt::TabFocusReason);  // the player tabs onto "OFF": it has the keyboard, nothing is chosen
    EXPECT_EQ(focused, 0);
    EXPECT_EQ(p.ui.window.focus(), &p.ui.Option2);
    // Takes the focus away first, because setFocus() on a widget that already has it sends no new
    // focus event.
    on->setFocus(Qt::TabFocusReason);
    off->setFocus(Qt::MouseFocusReason);  // a click's focus is the option's own event
    EXPECT_EQ(focused, 1);

    QTest::mouseClick(on, Qt::LeftButton);  // clicking the selected option keeps it selected
    // One click in total, so neither set_selected() nor the focus changes above were taken for
    // clicks.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(p.ui.Option1.selected());
    EXPECT_TRUE(on->isChecked());
}

TEST_F(Window1024, ChoosingTrailsOffWithAClickClosesThePanelAndLeavesTheFocusSound) {
    start();
    show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::mouseClick(view.widget_for(p.ui.trail), Qt::LeftButton);
    auto* off = qobject_cast<QRadioButton*>(view.widget_for(p.ui.Option2));
    ASSERT_TRUE(off->isVisible());
    // The panel closes during the press, so the release comes when the button is already hidden.
    // The checks below make sure that the choice still holds in both the model and the widgets.
    QTest::mouseClick(off, Qt::LeftButton);  // the press focuses it: chosen and closed at once
    EXPECT_EQ(int(p.settings.trails), 0);
    EXPECT_TRUE(p.ui.Option2.selected());
    EXPECT_FALSE(p.ui.Option1.selected());
    EXPECT_TRUE(off->isChecked());
    EXPECT_TRUE(off->isHidden());
    EXPECT_TRUE(view.widget_for(p.ui.Option1)->isHidden());
    QWidget* focused = QApplication::focusWidget();
    // Either no widget has the focus or a visible one does; it must not stay with a button of the
    // closed panel.
    EXPECT_TRUE(focused == nullptr || focused->isVisible());
}

TEST_F(Window1024, DraggingAPictureDropsItWhereTheButtonIsReleased) {
    show();
    Control* dropped = nullptr;
    double dx = -1, dy = -1;
    int drops = 0;
    p.ui.window.on_drag_drop = [&](Control& c, double x, double y) {
        dropped = &c;
        dx = x;
        dy = y;
        ++drops;
    };
    p.ui.qball3.move(1500, 1500);
    p.ui.qball3.show();
    p.ui.qball3.draggable = true;

    // The picture's corner is at 1500 / 15 = pixel 100, so (110, 110) presses 10 pixels inside it.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(110, 110));
    EXPECT_EQ(view.dragging(), &p.ui.qball3);
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 200));
    // The override cursor belongs to the whole application, so one left behind after the drop
    // would stay on in other windows and later tests.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(dropped, &p.ui.qball3);
    // The drop point is the pointer's place in twips: 300 * 15 = 4500 and 200 * 15 = 3000.
    EXPECT_DOUBLE_EQ(dx, 4500);
    EXPECT_DOUBLE_EQ(dy, 3000);

    // Released outside the window: no drop.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(110, 110));
    // x = 2000 lies beyond the window's width of 1024.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(2000, 200));
    EXPECT_EQ(drops, 1);

    // A picture that is not draggable does not start a drag.
    p.ui.qball3.draggable = false;
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(110, 110));
    EXPECT_EQ(view.dragging(), nullptr);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(drops, 1);
}

TEST_F(Window1024, MouseMovesOverTheSurfaceArriveInTwips) {
    show();
    double mx = -1, my = -1;
    p.ui.window.on_mouse_move = [&](double x, double y) {
        mx = x;
        my = y;
    };
    // Sent straight to the window: not every platform lets a program move the pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), view.mapToGlobal(QPointF(40, 30)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    // 40 * 15 = 600 and 30 * 15 = 450; the starting value of -1 would remain if no move had
    // arrived.
    EXPECT_DOUBLE_EQ(mx, 600);
    EXPECT_DOUBLE_EQ(my, 450);
}

TEST_F(Window1024, EachModelTimerHasAQtTimerThatFollowsItsEnabledState) {
    // The Qt timers exist as soon as the view is built, so neither start() nor show() is needed.
    // Running state is checked through isActive(), without waiting for a tick.
    QTimer* rolling = view.timer_for(p.timers.ballrolling);
    ASSERT_NE(rolling, nullptr);
    EXPECT_EQ(rolling->interval(), 85);
    EXPECT_FALSE(rolling->isActive());
    p.timers.ballrolling.start();
    EXPECT_TRUE(rolling->isActive());
    p.timers.ballrolling.stop();
    EXPECT_FALSE(rolling->isActive());
    EXPECT_EQ(view.timer_for(p.timers.Gamestart)->interval(), 100);
    EXPECT_EQ(view.timer_for(p.timers.aimingque)->interval(), 200);
}

TEST_F(Window1024, TheWindowCarriesTheGamesTitleAndIcon) {
    EXPECT_EQ(view.windowTitle(), QString("Quillmere Version %1").arg(kVersion));
    EXPECT_FALSE(view.windowIcon().isNull());
    // Probes one pixel of the 64-pixel icon for the cloth's green, which an icon that merely
    // exists would not prove.
    EXPECT_EQ(view.windowIcon().pixmap(64).toImage().pixelColor(20, 40), QColor(0, 192, 0));
}

}  // namespace
}  // namespace qm
