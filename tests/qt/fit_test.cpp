// The game in whatever client area the window gets: the layout (laid out for
// the whole screen) scaled evenly and centred, every control inside, clicks
// and mouse positions mapped back; and the window's pixels, which come from
// the game's own image whatever the platform kept between paints.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <QApplication>
#include <QBackingStore>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QSet>
#include <QTimer>

#include "flow/startup.h"
#include "state/colours.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "qt/focus_mark.h"
#include "qt/pool_view.h"
#include "qt/surface.h"
#include "../core/stepping.h"

namespace qm {
namespace {

// A started game laid out for `screen`, shown in a client area of `client`.
struct Fitted {
    HeadlessPlatform platform{5};
    Pool p;
    PoolView view;
    Fitted(Screen screen, QSize client) : p(platform, screen), view(p.ui.window, 96) {
        start_game(p);
        for (Timer* t : p.ui.window.timers()) view.timer_for(*t)->stop();  // stepped by hand only
        view.resize(client);
        view.show();
    }
    bool step_until(const std::function<bool()>& done, int max_steps = 100000) {
        return qm::step_until(p, done, max_steps);
    }
    // "CLICK HERE TO PLAY": the shot bar and the english panel are shown.
    void play() {
        ASSERT_TRUE(take_over(p));
        QCoreApplication::processEvents();
    }
    // What a paint of the whole window puts in a buffer, alpha included.
    QImage shown() {
        QImage img(view.size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        view.render(&img);
        return img;
    }
    // The platform's own window buffer just after a paint of the whole window,
    // where the platform lets it be read and keeps it still: offscreen and X11
    // do; on Wayland buffers change hands with the compositor.
    QImage buffer() {
        if (QGuiApplication::platformName() == "wayland") return {};
        view.repaint();
        const auto* img = dynamic_cast<const QImage*>(view.backingStore()->paintDevice());
        return img ? img->copy(QRect(QPoint(0, 0), view.size() * img->devicePixelRatio())) : QImage();
    }
};

struct ClientArea {
    const char* name;
    Screen screen;
    QSize client;
};
void PrintTo(const ClientArea& c, std::ostream* os) { *os << c.name; }

struct FitIn : ::testing::TestWithParam<ClientArea> {};

TEST_P(FitIn, EveryControlStandsInsideTheWindowAndAClickOnSHOOTShoots) {
    Fitted g(GetParam().screen, GetParam().client);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    ASSERT_EQ(g.view.size(), GetParam().client) << "the platform gave the window another size";
    g.play();

    const QRect inside = g.view.rect();
    const QRect layout = g.view.fit().to_window(g.view.surface().rect());
    EXPECT_TRUE(inside.contains(layout)) << "the table and the shot panel lie inside";
    EXPECT_LE(g.view.fit().scale, 1.0);
    // Centred: the margins on either side differ by a pixel at most.
    EXPECT_LE(std::abs(layout.left() - (inside.right() - layout.right())), 1);
    EXPECT_LE(std::abs(layout.top() - (inside.bottom() - layout.bottom())), 1);
    for (Control* c : g.p.ui.window.controls()) {
        QWidget* w = g.view.widget_for(*c);
        if (!w || !c->visible()) continue;
        EXPECT_TRUE(inside.contains(w->geometry())) << c->name();
    }
    // The english picture's lower half and the slider labels, the first to be lost before.
    for (const Control* c : std::initializer_list<const Control*>{&g.p.ui.Shape1, &g.p.ui.Label1, &g.p.ui.Label2})
        EXPECT_TRUE(inside.contains(g.view.window_rect(c->rect()))) << c->name();

    const QPoint at = g.view.window_rect(g.p.ui.shoot.rect()).center();
    QWidget* hit = g.view.childAt(at);
    ASSERT_EQ(hit, g.view.widget_for(g.p.ui.shoot));
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(&g.view, at));
    EXPECT_EQ(g.p.score.shots, 1);
    EXPECT_TRUE(g.p.timers.ballrolling.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    ClientAreas, FitIn,
    ::testing::Values(ClientArea{"maximised_under_a_title_bar_and_taskbar", Screen{1024, 768, 15}, QSize(1024, 723)},
                      ClientArea{"unmaximised_to_800_by_560", Screen{1024, 768, 15}, QSize(800, 560)},
                      ClientArea{"maximised_on_a_wide_screen", Screen{1920, 1080, 15}, QSize(1920, 1017)},
                      ClientArea{"tiled_upright", Screen{1024, 768, 15}, QSize(500, 760)},
                      ClientArea{"bigger_than_the_screen_it_was_laid_out_for", Screen{1024, 768, 15},
                                 QSize(1280, 1000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fit, OnAWindowCoveringTheScreenItIsTheIdentity) {
    const Fit f = Fit::of(QSize(1024, 768), QSize(1024, 768));
    EXPECT_EQ(f.scale, 1.0);
    EXPECT_EQ(f.offset, QPoint(0, 0));
    EXPECT_EQ(f.to_window(QRect(10, 20, 30, 40)), QRect(10, 20, 30, 40));
    EXPECT_EQ(f.to_layout(QPointF(12.5, 7)), QPointF(12.5, 7));
}

TEST(Fit, ScaledRectanglesThatTouchStillTouch) {
    const Fit f = Fit::of(QSize(1024, 768), QSize(800, 560));
    EXPECT_DOUBLE_EQ(f.scale, 560.0 / 768);
    for (int x = 0; x < 200; ++x) {
        const QRect a = f.to_window(QRect(x, 0, 7, 5)), b = f.to_window(QRect(x + 7, 0, 9, 5));
        EXPECT_EQ(a.right() + 1, b.left()) << x;
    }
}

TEST(FitMouse, APositionInTheWindowArrivesInTwipsOfTheLayout) {
    Fitted g(Screen{1024, 768, 15}, QSize(800, 560));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    double mx = -1, my = -1;
    g.p.ui.window.on_mouse_move = [&](double x, double y) { mx = x, my = y; };
    const Fit& f = g.view.fit();
    const QPointF at = QPointF(f.offset) + QPointF(400, 300) * f.scale;  // layout pixel (400, 300)
    QMouseEvent move(QEvent::MouseMove, at, g.view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&g.view, &move);
    EXPECT_NEAR(mx, 400 * 15, 15);
    EXPECT_NEAR(my, 300 * 15, 15);
}

TEST(Captions, ACaptionTooWideForItsButtonGetsASmallerFontAndKeepsItsWholeTextAsTooltipAndName) {
    Fitted g(Screen{640, 480, 15}, QSize(640, 480));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    for (Button* b : {&g.p.ui.help, &g.p.ui.restart}) {
        SCOPED_TRACE(b->caption);
        b->show();
        auto* q = qobject_cast<QPushButton*>(g.view.widget_for(*b));
        ASSERT_NE(q, nullptr);
        const QString caption = QString::fromStdString(b->caption).trimmed();
        const int room = q->width() - 2 * (q->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, q) +
                                           q->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, q));
        EXPECT_LE(QFontMetricsF(q->font(), q).horizontalAdvance(caption), room) << "no letter is cut off";
        EXPECT_LT(q->font().pointSizeF(), b->points) << "it did not fit at its own size";
        EXPECT_GE(q->font().pointSizeF(), 6.0) << "still legible";
        EXPECT_EQ(q->toolTip(), caption);
        EXPECT_EQ(q->accessibleName(), caption);
    }
}

// The game opens its window before it measures the captions (the fonts load
// meanwhile); they are fitted before anything reaches the screen.
TEST(Captions, AreFittedAsSoonAsTheGameHasOpenedItsWindowBeforeItsFirstPaint) {
    HeadlessPlatform platform{5};
    Pool p(platform, Screen{640, 480, 15});
    PoolView view(p.ui.window, 96);
    start_game(p);
    p.ui.help.show();
    view.open(QRect(0, 0, 640, 480));
    auto* q = qobject_cast<QPushButton*>(view.widget_for(p.ui.help));
    ASSERT_NE(q, nullptr);
    EXPECT_LT(q->font().pointSizeF(), p.ui.help.points);
    EXPECT_EQ(q->toolTip(), QString::fromStdString(p.ui.help.caption).trimmed());
}

TEST(Captions, ACaptionThatFitsKeepsItsSizeAndHasNoTooltip) {
    Fitted g(Screen{1024, 768, 15}, QSize(1024, 768));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    g.p.ui.help.show();
    auto* q = qobject_cast<QPushButton*>(g.view.widget_for(g.p.ui.help));
    EXPECT_DOUBLE_EQ(q->font().pointSizeF(), g.p.ui.help.points);
    EXPECT_TRUE(q->toolTip().isEmpty());
}

// The window's pixels outside the widgets, against a drawing of the whole surface from the model.
int differences(const QImage& window, Fitted& g) {
    const QImage own = g.view.surface().render(g.view.surface().rect());
    QRegion widgets;
    for (Control* c : g.p.ui.window.controls())
        if (QWidget* w = g.view.widget_for(*c); w && w->isVisible()) widgets += w->geometry().adjusted(-1, -1, 1, 1);
    // The ring round the focused control stands over the game's image too.
    if (g.view.focus_mark().isVisible()) widgets += g.view.focus_mark().geometry();
    int n = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            if (!widgets.contains(QPoint(x, y)) && window.pixel(x, y) != own.pixel(x, y)) ++n;
    return n;
}

int see_through(const QImage& window) {
    int n = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) n += qAlpha(window.pixel(x, y)) < 255;
    return n;
}

TEST(Painting, AfterSelfPlayWithTrailsTheWindowIsOpaqueAndShowsTheGamesOwnImage) {
    Fitted g(Screen{1024, 768, 15}, QSize(1024, 768));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    g.p.settings.trails = 1;
    int ticks = 0;
    ASSERT_TRUE(g.step_until([&] {
        if (++ticks % 50 == 0) g.view.repaint();  // paints now and then, as the event loop does
        return g.p.score.shots >= 1 && g.p.ui.window.intact_circles().size() > 200;
    })) << "trails on the table";
    for (const QImage& window : {g.shown(), g.buffer()}) {
        if (window.isNull()) continue;  // no buffer to read on this platform
        EXPECT_EQ(see_through(window), 0);
        EXPECT_EQ(differences(window, g), 0);
    }
}

TEST(Painting, AWindowWhosePixelsWereLostShowsEverythingAgainAtTheNextPaint) {
    // Platforms may hand a paint a cleared buffer (Wayland does), or lose the
    // pixels when another window covered ours: every paint must be complete.
    Fitted g(Screen{1024, 768, 15}, QSize(1024, 768));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    g.p.ui.window.set_fill({200, 0, 0});
    g.p.ui.window.circle(6000, 4000, 200, {160, 0, 0});
    if (g.buffer().isNull()) GTEST_SKIP() << "this platform's window buffer cannot be read";
    auto* store = dynamic_cast<QImage*>(g.view.backingStore()->paintDevice());
    store->fill(Qt::transparent);
    const QImage window = g.buffer();
    EXPECT_EQ(see_through(window), 0);
    EXPECT_EQ(differences(window, g), 0);
}

// A game's history of drawing, shown one event-loop turn at a time, so that
// the window only ever paints the areas that changed.
struct History {
    const char* name;
    QSize client;
    std::function<void(Fitted&)> play;
    // Scaled smoothly, a blended pixel may round by up to three steps with where
    // a paint's rows and spans begin; unscaled, every pixel is exact.
    int tolerance = 0;
};
void PrintTo(const History& h, std::ostream* os) { *os << h.name; }

// The window paints what changed now, as it would at the platform's next
// frame: only the areas marked since the last paint.
void paint_changes(Fitted& g) {
    QCoreApplication::processEvents();
    QEvent frame(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&g.view, &frame);
}

// Rings in a row across the cloth's middle.
void paint_rings(Fitted& g, int n, double dy, Rgb fill) {
    g.p.ui.window.set_fill(fill);
    for (int i = 0; i < n; ++i)
        g.p.ui.window.circle(g.p.ui.Table.left() + 600 + i * 170, g.p.ui.Table.top() + g.p.ui.Table.height() / 2 + dy, 150,
                          {0, 0, 0});
    paint_changes(g);
}

void self_play_with_trails(Fitted& g) {
    g.p.settings.trails = 1;
    int ticks = 0;
    ASSERT_TRUE(g.step_until([&] {
        if (++ticks % 3 == 0) paint_changes(g);
        return g.p.score.shots >= 1 && g.p.ui.window.intact_circles().size() > 200;
    }));
}

// The balls glide between the stepped ticks, the frames on the real clock
// painting only what moved; it ends half-way through a tick.
void self_play_gliding(Fitted& g) {
    ASSERT_EQ(g.p.settings.smooth, 1);
    for (Timer* t : g.p.ui.window.timers()) g.view.timer_for(*t)->blockSignals(true);  // the game's clock is the test's
    int rolled = 0;
    ASSERT_TRUE(g.step_until([&] {
        if (rolled < 12 && g.p.timers.ballrolling.enabled()) {
            QTest::qWait(g.p.timers.ballrolling.interval() / 2);
            ++rolled;
        }
        return rolled == 12;
    }));
    ASSERT_TRUE(g.view.surface().gliding());
}

void rings_partly_repainted_over(Fitted& g) {
    paint_rings(g, 20, 0, {200, 0, 0});
    // Cuts through the middle of the rings, and across a few of them lengthwise.
    g.p.ui.window.repaint({g.p.ui.Table.left() + 1000, g.p.ui.Table.top() + g.p.ui.Table.height() / 2 - 40, 1300, 100});
    paint_changes(g);
    g.p.ui.window.repaint({g.p.ui.Table.left() + 2003, g.p.ui.Table.top(), 37, g.p.ui.Table.height()});
    paint_changes(g);
    paint_rings(g, 10, 120, {0, 200, 0});
}

void rings_under_the_aiming_line_as_it_moves(Fitted& g) {
    Line& line = g.p.ui.qstickpath;
    const double y = g.p.ui.Table.top() + g.p.ui.Table.height() / 2;
    line.set_points(g.p.ui.Table.left() + 300, y - 900, g.p.ui.Table.left() + 4000, y + 700);
    line.show();
    paint_changes(g);
    paint_rings(g, 20, 0, {200, 0, 0});
    for (int i = 1; i <= 4; ++i) {
        line.set_points(g.p.ui.Table.left() + 300, y - 900 + i * 150, g.p.ui.Table.left() + 4000, y + 700 - i * 130);
        paint_changes(g);
        paint_rings(g, 3 + i, 60.0 * i, {0, 0, 200 - 30 * i});
    }
}

const History kHistories[] = {
    {"SelfPlayWithTrails", QSize(1024, 768), self_play_with_trails},
    {"SelfPlayGliding", QSize(1024, 768), self_play_gliding},
    {"RingsPartlyRepaintedOver", QSize(1024, 768), rings_partly_repainted_over},
    {"RingsUnderTheAimingLineAsItMoves", QSize(1024, 768), rings_under_the_aiming_line_as_it_moves},
    {"RingsPartlyRepaintedOverInAFittedWindow", QSize(800, 700), rings_partly_repainted_over, 3},
    {"RingsUnderTheMovingLineInAFittedWindow", QSize(900, 600), rings_under_the_aiming_line_as_it_moves, 3},
};

struct PaintedPieceByPiece : ::testing::TestWithParam<History> {};

// Counts the paints a widget gets, and those of only part of it.
struct PaintCounter : QObject {
    int paints = 0, partial = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            partial += static_cast<QPaintEvent*>(e)->region() != QRegion(static_cast<QWidget*>(o)->rect());
        }
        return false;
    }
};

// Each paint draws only what changed, from the model: what the window has
// gathered that way is what a paint of the whole window shows, ring remains
// and their cut edges included. Nothing else keeps the window's pixels.
TEST_P(PaintedPieceByPiece, GathersTheSamePixelsAsOnePaintOfTheWholeWindow) {
    Fitted g(Screen{1024, 768, 15}, GetParam().client);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    if (g.buffer().isNull()) GTEST_SKIP() << "this platform's window buffer cannot be read";
    PaintCounter counter;
    g.view.installEventFilter(&counter);
    GetParam().play(g);
    paint_changes(g);
    g.view.removeEventFilter(&counter);
    EXPECT_GT(counter.partial, counter.paints / 2) << "most paints are of what changed, not of the whole window";
    const auto* store = dynamic_cast<const QImage*>(g.view.backingStore()->paintDevice());
    const QImage gathered = store->copy(QRect(QPoint(0, 0), g.view.size() * store->devicePixelRatio()));
    const QImage whole = g.shown();
    QRegion widgets;
    for (Control* c : g.p.ui.window.controls())
        if (QWidget* w = g.view.widget_for(*c); w && w->isVisible()) widgets += w->geometry().adjusted(-1, -1, 1, 1);
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (widgets.contains(QPoint(x, y))) continue;
            const QRgb a = gathered.pixel(x, y), b = whole.pixel(x, y);
            differ += std::abs(qRed(a) - qRed(b)) > GetParam().tolerance ||
                      std::abs(qGreen(a) - qGreen(b)) > GetParam().tolerance ||
                      std::abs(qBlue(a) - qBlue(b)) > GetParam().tolerance;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(see_through(gathered), 0);
}
INSTANTIATE_TEST_SUITE_P(Painting, PaintedPieceByPiece, ::testing::ValuesIn(kHistories),
                         [](const auto& info) { return std::string(info.param.name); });

// Two small pieces of the window asked for at once, corner to corner, are
// drawn as one square; the two corners between them were not asked for and
// keep what they show: here a large disc over a small ring.
TEST(Painting, APaintChangesNoPixelOutsideTheRegionItWasAskedFor) {
    Fitted g(Screen{1024, 768, 15}, QSize(1024, 768));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    if (g.buffer().isNull()) GTEST_SKIP() << "this platform's window buffer cannot be read";
    const double cx = g.p.ui.Table.left() + g.p.ui.Table.width() / 2, cy = g.p.ui.Table.top() + g.p.ui.Table.height() / 2;
    // The ring on the disc's left edge: half of it lies under the disc.
    g.p.ui.window.set_fill({200, 0, 0});
    g.p.ui.window.circle(cx, cy, 90, {160, 0, 0});
    g.p.ui.window.set_fill({0, 0, 200});
    g.p.ui.window.circle(cx + 700, cy, 700, {0, 0, 160});
    paint_changes(g);
    const QPoint centre = g.view.window_rect({cx, cy, 0, 0}).topLeft();
    g.view.update(QRect(centre - QPoint(6, 6), QSize(6, 6)));
    g.view.update(QRect(centre, QSize(6, 6)));
    paint_changes(g);
    const auto* store = dynamic_cast<const QImage*>(g.view.backingStore()->paintDevice());
    ASSERT_NE(store, nullptr);
    const QImage kept = store->copy(), whole = g.shown();
    int wrong = 0;
    for (int y = -6; y < 6; ++y)
        for (int x = -6; x < 6; ++x) wrong += kept.pixel(centre + QPoint(x, y)) != whole.pixel(centre + QPoint(x, y));
    EXPECT_EQ(wrong, 0);
}

// A repaint through a ring removes only what lies in its area: the rest of
// the ring still shows, painted from the model, at every paint after.
TEST(Painting, TheRemainsOfARingARepaintCutThroughStillShowOutsideItsArea) {
    Fitted g(Screen{1024, 768, 15}, QSize(1024, 768));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    const double cx = g.p.ui.Table.left() + g.p.ui.Table.width() / 2, cy = g.p.ui.Table.top() + g.p.ui.Table.height() / 2;
    const QPoint centre(int(cx / 15), int(cy / 15)), above(centre.x(), centre.y() - 10), below(centre.x(), centre.y() + 10);
    const QColor cloth = g.shown().pixelColor(centre);
    g.p.ui.window.set_fill({200, 0, 0});
    g.p.ui.window.circle(cx, cy, 300, {160, 0, 0});
    g.p.ui.window.repaint({cx - 600, cy - 45, 1200, 90});
    QCoreApplication::processEvents();
    for (const QImage& window : {g.shown(), g.buffer()}) {
        if (window.isNull()) continue;
        EXPECT_EQ(window.pixelColor(centre), cloth) << "repainted";
        EXPECT_EQ(window.pixelColor(above), QColor(200, 0, 0)) << "the ring's upper remains";
        EXPECT_EQ(window.pixelColor(below), QColor(200, 0, 0)) << "the ring's lower remains";
    }
}

// An erased ball paints the cloth's colour, fill and outline: over bare cloth
// it changes no pixel, and the surface need not draw it. Painted a step off
// the cloth's colour, no such circle can be left out; the two pictures must
// differ only in that step.
TEST(Painting, ACircleOfTheClothsColourOverBareClothLooksTheSameDrawnOrNot) {
    auto picture = [](Rgb erased) {
        Fitted g(Screen{1024, 768, 15}, QSize(1024, 768));
        Window& w = g.p.ui.window;
        const double left = g.p.ui.Table.left(), top = g.p.ui.Table.top(), r = g.p.sizes.ballskin;
        const double mid = top + g.p.ui.Table.height() / 2;
        // A red ring, then circles rolling over it and on over bare cloth.
        w.set_fill({200, 0, 0});
        w.circle(left + 1500, mid, 3 * r, {160, 0, 0});
        w.set_fill(erased);
        for (int i = 0; i < 40; ++i) w.circle(left + 1000 + i * 37.3, mid + i * 3.1, r, erased);
        // Along the cushion across the cloth's border, and over a pocket's edge.
        for (int i = 0; i < 20; ++i) w.circle(left + 600 + i * 91.7, top - r / 2 + (i % 3) * 17.0, r, erased);
        const Shape& pocket = g.p.ui.topleftpocket;
        w.circle(pocket.left() + pocket.width(), pocket.top() + pocket.height(), r, erased);
        // Inside the cloth, just off its border (made wider), a twip at a time.
        g.p.ui.Table.border_width = 4;
        for (int i = 0; i < 100; ++i) w.circle(left + 2500 + i * 40.0, top + r - 20 + i, r, erased);
        // Over a message shown on the cloth.
        Label& message = g.p.ui.redfirst;
        message.move(left + 5000, mid, 1500, 400);
        message.show();
        w.circle(left + 5700, mid + 200, r, erased);
        return g.view.surface().render(g.view.surface().rect());
    };
    const QImage drawn_or_not = picture(kCloth), all_drawn = picture({0, 193, 0});
    ASSERT_EQ(drawn_or_not.size(), all_drawn.size());
    int differ = 0, painted = 0;
    for (int y = 0; y < all_drawn.height(); ++y)
        for (int x = 0; x < all_drawn.width(); ++x) {
            QRgb expected = all_drawn.pixel(x, y);
            if (expected == qRgb(0, 193, 0)) {
                expected = qRgb(0, 192, 0);
                ++painted;
            }
            differ += drawn_or_not.pixel(x, y) != expected;
        }
    EXPECT_GT(painted, 5000) << "the circles' pixels";
    EXPECT_EQ(differ, 0);
}

TEST(Painting, TheMarginsRoundAFittedGameAreOpaque) {
    Fitted g(Screen{1024, 768, 15}, QSize(800, 700));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.view));
    const QImage window = g.shown();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(see_through(window), 0);
    EXPECT_EQ(window.pixelColor(2, 2), QColor(240, 240, 240)) << "the window's background colour";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The window model forgets a circle that a later one covers with its margin:
// drawn at any density, the later circle paints every pixel the earlier one
// painted, so forgetting it changes no pixel. Earlier circles of several sizes
// stand at the margin's limit, all round, at fractions of a pixel.
TEST(Density, ACircleTheModelCountsAsCoveredLeavesNoPixelOfItsOwnAtAnyDensity) {
    Artwork artwork;
    const double margin = kTwipsPerPixel * Window::kCoverMargin;
    for (const qreal density : {0.5, 1.0, 1.5, 2.0}) {
        int uncovered = 0;
        for (int k = 0; k < 60; ++k) {
            const double bx = 700 + k * 7.3, by = 600 + k * 3.1, br = 90 + k * 4.7;
            const double ar = 6 + (k % 6) * 11, angle = k * 0.61, d = br - ar - margin;
            if (d < 0) continue;
            auto drawn = [&](double x, double y, double r) {
                Window w;
                Surface s(w, artwork, QSize(200, 200), 96);
                s.set_scale(density);
                w.set_fill({200, 0, 0});
                if (r > 0) w.circle(x, y, r, {0, 0, 160});
                return s.render(s.rect());
            };
            const QImage none = drawn(0, 0, 0);
            const QImage earlier = drawn(bx + d * std::cos(angle), by + d * std::sin(angle), ar);
            const QImage later = drawn(bx, by, br);
            for (int y = 0; y < none.height(); ++y)
                for (int x = 0; x < none.width(); ++x)
                    uncovered += earlier.pixel(x, y) != none.pixel(x, y) && later.pixel(x, y) == none.pixel(x, y);
        }
        EXPECT_EQ(uncovered, 0) << "at " << density << " device pixels per pixel";
    }
}

// A ball's box is drawn alone paint after paint, the rings it rolls over
// written from what the painter drew of each shape the first time, in the
// colours of the circle now there. Drawn in small pieces, twice over, the
// surface has the pixels of one drawing of the whole: balls, then the rings
// their erasing leaves in the same places, at fractions of a pixel, cut by a
// repaint, over the cushion and a pocket.
TEST(Density, TheSurfaceDrawnInSmallPiecesHasThePixelsOfTheWholeAtOneAndTwoDevicePixelsPerPixel) {
    for (const qreal density : {1.0, 2.0}) {
        Fitted g(Screen{1024, 768, 15}, QSize(1024, 768));
        Window& w = g.p.ui.window;
        Surface& s = g.view.surface();
        s.set_scale(density);
        const double left = g.p.ui.Table.left(), top = g.p.ui.Table.top(), r = g.p.sizes.ballskin;
        const QRect area(s.pixels({left - 300, top - 300, 3200, 2000}));
        auto same_in_pieces = [&](const char* when) {
            QPoint at;
            const QImage whole = s.render(area, &at);
            for (int pass = 0; pass < 2; ++pass) {  // the second from the stamps kept
                QImage pieces(whole.size(), QImage::Format_RGB32);
                pieces.fill(Qt::magenta);
                QPainter p(&pieces);
                for (int y = area.top(); y <= area.bottom(); y += 13)
                    for (int x = area.left(); x <= area.right(); x += 17) {
                        QPoint from;
                        QImage piece = s.render(QRect(x, y, 17, 13) & area, &from);
                        piece.setDevicePixelRatio(1);
                        p.drawImage(from - at, piece);
                    }
                p.end();
                int differ = 0;
                for (int y = 0; y < whole.height(); ++y)
                    for (int x = 0; x < whole.width(); ++x) differ += whole.pixel(x, y) != pieces.pixel(x, y);
                EXPECT_EQ(differ, 0) << when << ", at " << density << " device pixels per pixel, pass " << pass;
            }
        };
        auto place = [&](int i) { return QPointF(left - r / 2 + i * 23.7, top + r / 3 + i * 9.1); };
        for (int i = 0; i < 60; ++i) {
            w.set_fill({200, 0, 0});
            w.circle(place(i).x(), place(i).y(), r, {160, 0, 0});
            w.circle(left + 900 + i * 31.3, top + 1200 + (i % 7) * 13.3, r * (1 + (i % 3) * 0.4), {160, 0, 0});
        }
        same_in_pieces("balls");
        for (int i = 0; i < 60; i += 2) {
            w.set_fill(kCloth);
            w.circle(place(i).x(), place(i).y(), r, kTrail);
        }
        w.repaint({left + 1200, top + 1000, 300, 900});
        same_in_pieces("balls erased");
    }
}

TEST(Density, AtTwoDevicePixelsPerPixelTheSurfaceIsDrawnAtDevicePixelsWithSharpEdges) {
    Fitted g(Screen{1024, 768, 15}, QSize(1024, 768));
    Surface& s = g.view.surface();
    const QImage one = s.render(s.rect());
    s.set_scale(2);
    const QImage two = s.render(s.rect());
    ASSERT_EQ(two.size(), QSize(2048, 1536));
    // Every layout pixel away from an edge is the same colour at both densities.
    int same = 0, checked = 0;
    for (int y = 2; y < 766; y += 7)
        for (int x = 2; x < 1022; x += 7) {
            const QRgb c = one.pixel(x, y);
            bool flat = true;  // the 3 x 3 pixels round it are one colour
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) flat &= one.pixel(x + dx, y + dy) == c;
            if (!flat) continue;
            ++checked;
            same += two.pixel(2 * x, 2 * y) == c && two.pixel(2 * x + 1, 2 * y + 1) == c;
        }
    EXPECT_GT(checked, 5000);
    EXPECT_EQ(same, checked);
    // A row across the rail, the cushion and the cloth holds only their colours: no blending.
    const QRect table = s.pixels(g.p.ui.Table.rect());
    const int y = 2 * (table.top() + table.height() / 2);
    QSet<QRgb> colours;
    for (int x = 0; x < 2 * table.left() + 20; ++x) colours.insert(two.pixel(x, y));
    EXPECT_LE(colours.size(), 5) << "rail, cushion, the cloth's border, cloth, and a tic";
    // A painted ball's outline is a layout pixel wide: two device pixels.
    g.p.ui.window.set_fill({200, 0, 0});
    const double cx = g.p.ui.Table.left() + g.p.ui.Table.width() / 2, cy = g.p.ui.Table.top() + g.p.ui.Table.height() / 2;
    g.p.ui.window.circle(cx, cy, 300, {0, 0, 160});
    const QImage ball = s.render(s.rect());
    int outline = 0;
    for (int yy = int(2 * (cy - 300) / 15) - 3; yy < int(2 * cy / 15); ++yy)
        outline += ball.pixelColor(int(2 * cx / 15), yy) == QColor(0, 0, 160);
    EXPECT_GE(outline, 2);
    EXPECT_LE(outline, 3);
}

}  // namespace
}  // namespace qm
