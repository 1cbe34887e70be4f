// The balls' glide through a tick as the surface draws it: at the tick's end
// the stepped picture exactly, at its start each ball where the tick began,
// a dropped ball on its way into the pocket; the "Smooth motion" box on and
// off; and a paint that changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include <QImage>

#include "qt/artwork.h"
#include "qt/surface.h"
#include "shown_game.h"
#include "ui/tick_path.h"

namespace qm {
namespace {

constexpr Rgb kBall{200, 0, 0}, kRing{0, 0, 120};

// Ball 1 rolls from (start) to (end) in one tick; the tick erases it where it
// was with a ring and paints it where it ends, as the rolling tick does.
struct Glide : testing::Test {
    Artwork artwork;
    Window w;
    Surface s{w, artwork, QSize(200, 100), 96};
    static constexpr double kStartX = 600, kEndX = 2400, kY = 700, kRadius = 150;

    TickPath path(double from_x, double to_x) const {
        BallPlaces a, b;
        a.x[0] = from_x, b.x[0] = to_x;
        a.y[0] = b.y[0] = kY;
        return TickPath{{{0, a, false}, {1, b, false}}};
    }
    void paint(const Circle& c) {
        w.set_fill(c.fill);
        w.set_ball(c.ball);
        w.circle(c.x, c.y, c.radius, c.outline);
        w.set_ball(0);
        s.painted(c);
    }
    Circle ball_at(double x) const { return {x, kY, kRadius, kBall, kBall, 1}; }
    QRgb at(const QImage& img, double x) const { return img.pixel(int(x / 15), int(kY / 15)); }
    QImage whole() const { return s.render(s.rect()); }

    void SetUp() override {
        s.follow();
        paint(ball_at(kStartX));  // the last tick's end
        (void)whole();           // the layer drawn from the model
    }
};

TEST_F(Glide, AtTheTicksEndShowsTheSteppedPictureAndAtItsStartTheBallWhereItBegan) {
    s.begin_glide(path(kStartX, kEndX));
    paint({kStartX, kY, kRadius, kRing, Rgb{0, 192, 0}, 0});  // erased, leaving a ring
    paint(ball_at(kEndX));
    s.set_fraction(1);
    const QImage end = whole();
    Surface stepped(w, artwork, QSize(200, 100), 96);  // drawn from the model alone
    EXPECT_EQ(end, stepped.render(stepped.rect()));
    s.set_fraction(0);
    const QImage start = whole();
    EXPECT_EQ(at(start, kStartX), QColor(200, 0, 0).rgb()) << "the ball over its ring";
    EXPECT_NE(at(start, kEndX), QColor(200, 0, 0).rgb());
    s.set_fraction(0.5);
    EXPECT_EQ(at(whole(), (kStartX + kEndX) / 2), QColor(200, 0, 0).rgb()) << "half way";
    EXPECT_NE(at(whole(), kStartX), QColor(200, 0, 0).rgb()) << "gone on from its ring";
}

// The view redraws only the moving balls' circles at the last frame and at this one.
TEST_F(Glide, FromOneFractionToAnotherOnlyTheMovingBallsCirclesThenAndNowChange) {
    s.begin_glide(path(kStartX, kEndX));
    paint({kStartX, kY, kRadius, kRing, Rgb{0, 192, 0}, 0});
    const RectF across{1400, kY - 100, 200, 200};  // a repaint across the ball's way
    w.repaint(across);
    s.repainted(across);
    paint(ball_at(kEndX));
    for (const auto& [from, to] : {std::pair{0.0, 0.3}, std::pair{0.3, 0.6}, std::pair{0.6, 0.99}}) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        s.set_fraction(from);
        const QImage then = whole();
        s.set_fraction(to);
        const QImage now = whole();
        const QRegion moved = s.moved_between(from, to);
        int inside = 0, outside = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (then.pixel(x, y) != now.pixel(x, y)) ++(moved.contains(QPoint(x, y)) ? inside : outside);
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(Glide, ABallThatDropsGlidesOnFromItsLastPlaceAndIsGoneAtTheEnd) {
    s.begin_glide(path(kStartX - 300, kStartX));  // the tick that brought it here
    paint(ball_at(kStartX));
    s.end_glide();
    s.begin_glide(path(kStartX, kEndX));  // it drops: the tick paints only its ring
    paint({kStartX, kY, kRadius, kRing, Rgb{0, 192, 0}, 0});
    s.set_fraction(0.5);
    EXPECT_EQ(at(whole(), (kStartX + kEndX) / 2), QColor(200, 0, 0).rgb());
    s.set_fraction(1);
    EXPECT_NE(at(whole(), kEndX), QColor(200, 0, 0).rgb());
}

// The "Smooth motion" box, turned by the player before the break: on, the
// window shows the rolling tick gliding from where it began; off, each tick's
// end at once, the picture drawn from the model alone.
struct SmoothMotionRow {
    const char* name;
    bool on;
};
void PrintTo(const SmoothMotionRow& r, std::ostream* os) { *os << r.name; }

struct SmoothMotion : ShownGame, testing::WithParamInterface<SmoothMotionRow> {};

TEST_P(SmoothMotion, OnTheBallsGlideAndOffTheWindowShowsTheSteppedPicture) {
    click(p.ui.trail);
    if (!GetParam().on) click(p.ui.smooth);
    EXPECT_EQ(p.settings.smooth, GetParam().on ? 1 : 0);
    click(p.ui.trail);
    ASSERT_TRUE(step_until([&] { return p.timers.ballrolling.ticks() > 3; }));
    EXPECT_EQ(view.surface().gliding(), GetParam().on);
    Surface stepped(p.ui.window, view.artwork(), view.surface().rect().size(), 96);  // the model alone
    const QImage now = view.surface().render(view.surface().rect());
    EXPECT_EQ(now == stepped.render(stepped.rect()), !GetParam().on);
}
INSTANTIATE_TEST_SUITE_P(Preference, SmoothMotion,
                         testing::Values(SmoothMotionRow{"On", true}, SmoothMotionRow{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PaintingTheWindow : ShownGame {};

TEST_F(PaintingTheWindow, ChangesNoStateOfTheGameOrTheView) {
    ShownGame& g = *this;
    ASSERT_TRUE(step_until([&] { return p.timers.ballrolling.ticks() > 3; }));  // balls rolling
    const auto painted = g.p.ui.window.circles_painted(), repaints = g.p.ui.window.repaints();
    const QRect geometry = g.view.geometry();
    const double scale = g.view.fit().scale;
    std::vector<QRect> widgets;
    for (Control* c : g.p.ui.window.controls())
        if (QWidget* q = g.view.widget_for(*c)) widgets.push_back(q->geometry());
    g.view.repaint();
    EXPECT_EQ(g.p.ui.window.circles_painted(), painted);
    EXPECT_EQ(g.p.ui.window.repaints(), repaints);
    EXPECT_EQ(g.view.geometry(), geometry);
    EXPECT_EQ(g.view.fit().scale, scale);
    std::size_t i = 0;
    for (Control* c : g.p.ui.window.controls())
        if (QWidget* q = g.view.widget_for(*c)) EXPECT_EQ(q->geometry(), widgets[i++]) << c->name();
}

}  // namespace
}  // namespace qm
