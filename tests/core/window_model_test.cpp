// The window model's rules that the game relies on: scroll-bar events, the
// repaint rule that removes painting, stacking, drops, clicks and timers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "version.h"

namespace qm {
namespace {

// A game window made in memory that held something else before.
struct OverLeftovers {
    explicit OverLeftovers(unsigned char leftover) : platform(1), memory(new unsigned char[sizeof(Pool)]) {
        static_assert(alignof(Pool) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        std::memset(memory.get(), leftover, sizeof(Pool));
        p = new (memory.get()) Pool(platform, Screen{});
    }
    ~OverLeftovers() { p->~Pool(); }
    HeadlessPlatform platform;
    std::unique_ptr<unsigned char[]> memory;
    Pool* p = nullptr;
};

// Every field of a fresh record starts from a value of its own: two windows
// made over different leftovers start at zero and play the same seeded
// self-play, tick for tick.
TEST(Pool, AFreshGamePlaysTheSameWhateverItsMemoryHeldBefore) {
    OverLeftovers zeros(0x00), ones(0xff);
    for (OverLeftovers* w : {&zeros, &ones}) {
        Pool& p = *w->p;
        EXPECT_EQ(p.mode.wannaplay, 0);
        EXPECT_EQ(p.score.shots, 0);
        EXPECT_EQ(int(p.settings.trails), 0);
        EXPECT_EQ(p.ui.window.title, std::string("Quillmere Version ") + kVersion);
        start_game(p);
    }
    // The balls, the score and the stage of the game, and what the window shows.
    auto seen = [](const Pool& p) {
        std::vector<double> v{p.table.b1x, p.table.b1y, p.table.b2x, p.table.b2y, p.table.b3x, p.table.b3y, p.table.b4x, p.table.b4y, p.table.b1s, p.table.b1d,
                              p.score.shots, p.score.break_, p.score.aim, p.score.done + p.score.rf + p.score.sd, double(p.ui.window.now())};
        for (const Circle& c : p.ui.window.intact_circles()) v.insert(v.end(), {c.x, c.y, c.radius});
        return v;
    };
    auto step = [](Pool& p) { return p.ui.window.step_timers(); };
    auto over = [](const Pool& p) { return game_over(p.score); };
    auto shots = [](const Pool& p) { return p.score.shots; };
    ASSERT_EQ(seen(*zeros.p), seen(*ones.p));
    int steps = 0;
    for (; steps < 3000 && !over(*zeros.p); ++steps) {
        ASSERT_TRUE(step(*zeros.p));
        ASSERT_TRUE(step(*ones.p));
        ASSERT_EQ(seen(*zeros.p), seen(*ones.p)) << "step " << steps;
    }
    EXPECT_GT(shots(*zeros.p), 2) << "a few shots were played in " << steps << " steps";
}

// ---- Scroll bars ----------------------------------------------------------

struct Slider : ::testing::Test {
    Slider() {
        bar.set_range(0, 100);
        bar.set_value(50);
        bar.on_change = [this] { changes.push_back(bar.value()); };
        bar.on_scroll = [this] { scrolls.push_back(bar.value()); };
    }
    Window w;
    ScrollBar bar{w, "bar"};
    std::vector<int> changes, scrolls;
};

TEST_F(Slider, RaisesAChangeForEveryDifferentValueTheProgramSetsAndNoneForTheSame) {
    struct Row {
        const char* name;
        int set;
        std::vector<int> changes;
    };
    const Row rows[] = {
        {"a different value", 60, {60}},
        {"the value it holds", 60, {}},
        {"above the range: held at the maximum", 500, {100}},
        {"above the range again: still the maximum", 200, {}},
        {"below the range: held at the minimum", -5, {0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        changes.clear();
        bar.set_value(r.set);
        EXPECT_EQ(changes, r.changes);
    }
}

TEST_F(Slider, ARangeThatExcludesTheValueMovesItWithAChange) {
    bar.set_range(60, 90);
    EXPECT_EQ(changes, std::vector<int>{60});
    changes.clear();
    bar.set_range(0, 95);  // 60 still inside
    EXPECT_TRUE(changes.empty());
}

TEST_F(Slider, TheThumbScrollsWhileDraggedAndCommitsOneChangeAtRelease) {
    bar.user_drag(55);
    bar.user_drag(70);
    bar.user_drag(70);
    EXPECT_EQ(scrolls, (std::vector<int>{55, 70}));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(bar.dragging());
    bar.user_release();
    EXPECT_EQ(changes, std::vector<int>{70});
    EXPECT_FALSE(bar.dragging());
}

TEST_F(Slider, ADragBackToWhereItStartedCommitsNothing) {
    bar.user_drag(80);
    bar.user_drag(50);
    bar.user_release();
    EXPECT_EQ(scrolls, (std::vector<int>{80, 50}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(Slider, AClickOnTheTrackOrAnArrowIsOneChange) {
    bar.user_set(52);
    EXPECT_EQ(changes, std::vector<int>{52});
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(Slider, AHiddenOrDisabledSliderIgnoresThePlayer) {
    bar.hide();
    bar.user_set(10);
    bar.user_drag(20);
    bar.show();
    bar.disable();
    bar.user_set(10);
    bar.user_drag(20);
    EXPECT_EQ(bar.value(), 50);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(scrolls.empty());
}

// ---- Painting and the repaint rule ---------------------------------------

struct Painting : ::testing::Test {
    Painting() {
        w.set_stacking({&shape, &line, &image, &label});
        shape.move(1000, 1000, 1000, 1000);
        line.set_points(5000, 1000, 6000, 2000);
        image.move(8000, 1000);
        label.move(10000, 1000, 1000, 500);
        button.move(1000, 5000, 1000, 500);
        for (Control* c : std::vector<Control*>{&shape, &line, &image, &label}) c->hide();
    }
    void paint(double x, double y) {
        w.set_fill({200, 0, 0});
        w.circle(x, y, 150, {160, 0, 0});
    }
    std::vector<double> intact_x() const {
        std::vector<double> xs;
        for (const Circle& c : w.intact_circles()) xs.push_back(c.x);
        return xs;
    }

    Window w;
    Shape shape{w, "shape", ShapeKind::Rectangle};
    Line line{w, "line"};
    Image image{w, "image", Picture::RedMarker};
    Label label{w, "label", "text"};
    Button button{w, "button", "Button"};
};

TEST_F(Painting, ShowingOrHidingAGraphicElementRemovesThePaintingItCovers) {
    struct Row {
        const char* name;
        Control* c;
        double x, y;  // a point inside the element
    };
    const Row rows[] = {
        {"shape", &shape, 1500, 1500},
        {"image", &image, 8100, 1100},
        {"label", &label, 10500, 1200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        w.clear_painting();
        paint(r.x, r.y);
        paint(20000, 20000);
        r.c->show();
        EXPECT_EQ(intact_x(), std::vector<double>{20000});
        paint(r.x, r.y);
        r.c->hide();
        EXPECT_EQ(intact_x(), std::vector<double>{20000});
    }
}

TEST_F(Painting, MovingAShownElementRepaintsItsOldAndNewRectangles) {
    shape.show();
    paint(1500, 1500);  // under the old place
    paint(3500, 1500);  // under the new place
    paint(7000, 7000);  // elsewhere
    shape.move(3000, 1000);
    EXPECT_EQ(intact_x(), std::vector<double>{7000});
}

TEST_F(Painting, MovingAHiddenElementRepaintsNothing) {
    paint(1500, 1500);
    paint(3500, 1500);
    shape.move(3000, 1000);
    EXPECT_EQ(intact_x(), (std::vector<double>{1500, 3500}));
}

TEST_F(Painting, ShowingAndAtOnceHidingALineRepaintsTheRectangleItsEndsSpan) {
    paint(5100, 1900);  // inside the span, off the line itself
    paint(6500, 1500);  // beside the span
    line.show();
    line.hide();
    EXPECT_EQ(intact_x(), std::vector<double>{6500});
}

TEST_F(Painting, WidgetsShowAndHideWithoutRemovingPainting) {
    paint(1500, 5200);
    button.hide();
    button.show();
    EXPECT_EQ(intact_x(), std::vector<double>{1500});
}

// What still shows of painting: a repaint through part of a circle leaves
// its remains, cut there, for the window to draw; one over all of it leaves
// nothing; one that comes near its edge pixels only cuts them.
TEST_F(Painting, ARepaintLeavesTheRemainsOfTheCirclesItCutsAndForgetsThoseItCovers) {
    struct Row {
        const char* name;
        RectF repaint;
        bool intact;
        size_t shown;  // circles still listed near the first circle
        size_t cuts;
    };
    const Row rows[] = {
        {"a band through the middle", {2000, 2980, 1000, 40}, false, 1, 1},
        {"all of it and the pixels round it", {2700, 2700, 600, 600}, false, 0, 0},
        {"a pixel's width beside it", {3170, 2800, 100, 400}, true, 1, 1},
        {"far off", {9000, 9000, 100, 100}, true, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w.clear_painting();
        paint(3000, 3000);
        w.repaint(row.repaint);
        EXPECT_EQ(w.intact_circles().size(), row.intact ? 1u : 0u);
        std::vector<const PaintedCircle*> near;
        w.painted_in({2500, 2500, 1000, 1000}, near);
        ASSERT_EQ(near.size(), row.shown);
        if (row.shown) {
            EXPECT_EQ(near[0]->cuts.size(), row.cuts);
            EXPECT_EQ(near[0]->intact, row.intact);
        }
    }
}

// A ball painted again where it stands (the aiming tick does it five times a
// second while the player thinks) covers the earlier one whole, cut or not:
// the model keeps the last one only, so the painting kept, and the work of
// every paint, does not grow with the time spent aiming.
TEST_F(Painting, ACircleOfTheSameCentreAndRadiusReplacesTheOneItCovers) {
    paint(3000, 3000);
    w.repaint({3100, 2800, 400, 400});  // cuts its right side
    for (int tick = 0; tick < 1000; ++tick) paint(3000, 3000);
    w.set_fill({0, 0, 200});
    w.circle(3000, 3000, 100, {0, 0, 0});  // a smaller one inside still stacks on top
    std::vector<const PaintedCircle*> near;
    w.painted_in({2500, 2500, 1000, 1000}, near);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0]->circle.radius, 150);
    EXPECT_TRUE(near[0]->intact);
    EXPECT_EQ(near[1]->circle.radius, 100);
    EXPECT_EQ(w.intact_circles().size(), 2u);
    EXPECT_EQ(w.circles_painted(), 1002u);
}

// A ball erased with the cloth colour covers its own points of light, and a
// resting ball painted again covers them too: the model keeps only what may
// still show, so the work of a paint does not grow along a ball's path.
TEST_F(Painting, ACircleRemovesTheEarlierCirclesLyingWellInsideIt) {
    struct Row {
        const char* name;
        double x, y, radius;  // the earlier circle
        bool kept;
    };
    const double margin = w.pixels(Window::kCoverMargin);
    const Row rows[] = {
        {"a point of light near the middle", 2950, 2950, 16, false},
        {"touching the margin from inside", 3000 + 150 - margin - 20, 3000, 20, false},
        {"a twip beyond the margin", 3000 + 150 - margin - 20 + 1, 3000, 20, true},
        {"partly outside", 3140, 3000, 40, true},
        {"a larger one under it", 3000, 3000, 300, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w.clear_painting();
        w.set_fill({255, 255, 255});
        w.circle(row.x, row.y, row.radius, {255, 255, 255});
        w.repaint({row.x + row.radius - 5, row.y, 100, 100});  // cut or not, it goes
        paint(3000, 3000);
        std::vector<const PaintedCircle*> near;
        w.painted_in({2000, 2000, 2000, 2000}, near);
        ASSERT_EQ(near.size(), row.kept ? 2u : 1u);
        EXPECT_EQ(near.back()->circle.radius, 150);
    }
}

// The binding redraws the boxes of the circles it is told of. A handler (a
// timer's tick) that paints a resting ball again where it stands changes
// nothing on the screen, and is told nothing; any change of what a box shows
// is told when the handler ends, and painting outside a handler at once.
TEST_F(Painting, AHandlerTellsOnlyTheCirclesThatChangedWhatTheirBoxesShow) {
    struct Told : WindowObserver {
        void circle_painted(const Circle& c) override { circles.push_back(c); }
        std::vector<Circle> circles;
    } told;
    auto ball = [&](double x) {  // a disc with two points of light on it
        paint(x, 3000);
        w.set_fill({255, 255, 255});
        w.circle(x - 50, 2950, 16, {255, 255, 255});
        w.circle(x - 50, 2950, 8, {255, 255, 255});
    };
    auto erase = [&](double x) {
        w.set_fill({0, 128, 0});
        w.circle(x, 3000, 150, {0, 128, 0});
    };
    struct Row {
        const char* name;
        std::function<void()> before;  // painted in an earlier handler
        std::function<void()> handler;
        std::size_t told;
    };
    const Row rows[] = {
        {"the ball painted again where it rests", [&] { ball(3000); }, [&] { ball(3000); }, 0},
        {"the ball moved by a twip", [&] { ball(3000); }, [&] { erase(3000), ball(3001); }, 4},
        {"the ball erased and painted back", [&] { ball(3000); }, [&] { erase(3000), ball(3000); }, 0},
        {"the ball painted again over another ball's erasing", [&] { ball(3000), erase(3040); },
         [&] { ball(3000); }, 3},
        {"the ball painted again over a repaint's cut", [&] { ball(3000), w.repaint({3100, 2800, 400, 400}); },
         [&] { ball(3000); }, 3},
        {"a repaint within the handler", [&] { ball(3000); }, [&] { ball(3000), w.repaint({9000, 9000, 10, 10}), ball(3000); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w.clear_painting();
        w.observer = &told;
        {
            Window::Dispatch d(w);
            row.before();
        }
        told.circles.clear();
        {
            Window::Dispatch d(w);
            row.handler();
            EXPECT_TRUE(told.circles.empty()) << "told before the handler ends";
        }
        EXPECT_EQ(told.circles.size(), row.told);
        told.circles.clear();
        ball(3000);  // outside a handler every circle is told
        EXPECT_EQ(told.circles.size(), 3u);
        w.observer = nullptr;
    }
}

TEST_F(Painting, AWindowNobodyLooksAtKeepsNoPaintingButCountsIt) {
    w.set_keep_painting(false);
    const auto repaints = w.repaints();
    paint(3000, 3000);
    w.repaint({0, 0, 100, 100});
    EXPECT_TRUE(w.intact_circles().empty());
    std::vector<const PaintedCircle*> near;
    w.painted_in({2500, 2500, 1000, 1000}, near);
    EXPECT_TRUE(near.empty());
    EXPECT_EQ(w.circles_painted(), 1u);
    EXPECT_EQ(w.repaints(), repaints + 1);
}

TEST_F(Painting, ClearingRemovesAllPaintingAndKeepsTheFillColour) {
    paint(1500, 5200);
    w.clear_painting();
    EXPECT_TRUE(w.intact_circles().empty());
    w.circle(0, 0, 10, {1, 2, 3});
    EXPECT_EQ(w.intact_circles().at(0).fill, (Rgb{200, 0, 0}));
}

// ---- Stacking ---------------------------------------------------------------

// Every repaint removes exactly the circles whose box meets its rectangle or
// whose centre lies in it, and leaves the rest in the order they were painted
// (less those a later circle painted over):
// checked against a plain list over many circles of mixed sizes, some far off
// the screen, and rectangles from a pixel wide to the whole screen.
TEST_F(Painting, ARepaintRemovesExactlyTheCirclesItTouchesAndKeepsTheRestInOrder) {
    std::vector<Circle> expected;
    std::uint64_t state = 12345;
    auto next = [&state](double lo, double hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * double(state >> 11) / double(1ull << 53);
    };
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 200; ++k) {
            const double x = next(-20000, 40000), y = next(-20000, 30000);
            const double radius = k % 50 == 0 ? next(2000, 9000) : next(20, 400);
            w.set_fill({1, 2, 3});
            w.circle(x, y, radius, {0, 0, 0});
            // A large circle paints over the small ones lying well inside it.
            std::erase_if(expected, [&](const Circle& e) {
                return std::hypot(e.x - x, e.y - y) + e.radius + w.pixels(Window::kCoverMargin) <= radius;
            });
            expected.push_back({x, y, radius, {0, 0, 0}, {1, 2, 3}});
        }
        const double size = round % 10 == 0 ? 16000 : next(15, 3000);
        const RectF area{next(-5000, 16000), next(-5000, 12000), size, size * next(0.1, 1.5)};
        w.repaint(area);
        std::erase_if(expected, [&](const Circle& c) {
            const RectF box{c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius};
            return box.intersects(area) || area.contains(c.x, c.y);
        });
        ASSERT_EQ(w.intact_circles().size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(w.intact_circles()[i].x, expected[i].x) << "round " << round << " circle " << i;
            ASSERT_EQ(w.intact_circles()[i].radius, expected[i].radius);
        }
    }
}

TEST(Stacking, GraphicElementsStackInTheLayoutsOrderAndWidgetsStandInFront) {
    HeadlessPlatform platform;
    Pool p(platform, Screen{});
    const std::vector<std::string> back_to_front = {
        "Rail", "bumpers", "Table", "topleftpocket", "topleftfill", "topmiddlepocket", "lowerleftpocket",
        "toprightpocket", "lowerrightpocket", "lowermiddlepocket", "lowerleftfill", "lowerrightfill",
        "toprightfill", "topmiddlefill", "lowermiddlefill", "qstickpath", "redball2", "redball3", "redball1",
        "redball6", "redball5", "redball4", "qballdown", "qball3", "score3", "score4", "score5", "score6",
        "score7", "score8", "score9", "score10", "bigscore", "redfirst", "suddendeath", "redball11", "redball21",
        "redball31", "redball41", "redball51", "redball61", "ball8", "Shape2", "Shape3", "shadow", "Shape4",
        "Line1", "english", "bluedot", "Shape1", "tic1", "tic2", "tic3", "tic4", "tic5", "tic6", "tic7", "tic8",
        "tic9", "tic10", "tic11", "tic12", "tic13", "tic14", "tic15", "tic16", "tic17", "tic18", "score2",
        "engstick1", "engstick2", "qball1", "qball2", "cornerline4", "cornerline3", "cornerline1", "cornerline6",
        "Label2", "Label1", "shotcount", "penaltycount", "direction_figure", "strength_figure", "prefsnote", "qball4",
        "qball5", "wiperline", "movemouse",
        "replay_status", "bestline"};
    std::vector<std::string> stacked;
    for (const Control* c : p.ui.window.graphics()) stacked.push_back(c->name());
    EXPECT_EQ(stacked, back_to_front);

    // Every graphic element has its place; no widget has one.
    for (const Control* c : p.ui.window.controls()) EXPECT_EQ(c->stack() >= 0, c->graphic()) << c->name();
}

// ---- Drag and drop --------------------------------------------------------

TEST_F(Painting, ADropReachesTheWindowOverAShapeOrLineAndNotOverAnythingWithASurface) {
    for (Control* c : std::vector<Control*>{&shape, &line, &image, &label}) c->show();
    int drops = 0;
    double at_x = 0;
    w.on_drag_drop = [&](Control&, double x, double) {
        ++drops;
        at_x = x;
    };
    struct Row {
        const char* name;
        double x, y;
        bool reaches;
    };
    const Row rows[] = {
        {"bare surface", 15000, 15000, true},
        {"shape", 1500, 1500, true},
        {"line", 5500, 1500, true},
        {"image", 8100, 1100, false},
        {"label", 10500, 1200, false},
        {"button", 1500, 5200, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        drops = 0;
        w.user_drop(image, r.x, r.y);
        EXPECT_EQ(drops, r.reaches ? 1 : 0);
        if (r.reaches) {
            EXPECT_EQ(at_x, r.x);
        }
    }
    // A hidden image or widget is no obstacle.
    image.hide();
    button.hide();
    drops = 0;
    w.user_drop(image, 8100, 1100);
    w.user_drop(image, 1500, 5200);
    EXPECT_EQ(drops, 2);
}

// ---- Buttons and option buttons --------------------------------------------

TEST(Buttons, AHiddenOrDisabledButtonIgnoresClicks) {
    Window w;
    Button b{w, "b", "B"};
    int clicks = 0;
    b.on_click = [&] { ++clicks; };
    b.click();
    EXPECT_EQ(clicks, 1);
    b.hide();
    b.click();
    b.show();
    b.disable();
    b.click();
    EXPECT_EQ(clicks, 1);
}

TEST(Buttons, FocusGoesOnlyToAShownEnabledWidgetAndLeavesOneThatIsHidden) {
    Window w;
    Button a{w, "a", "A"}, b{w, "b", "B"};
    Shape s{w, "s", ShapeKind::Rectangle};
    w.set_focus(a);
    EXPECT_EQ(w.focus(), &a);
    b.disable();
    w.set_focus(b);
    w.set_focus(s);
    EXPECT_EQ(w.focus(), &a);
    a.hide();
    EXPECT_EQ(w.focus(), nullptr);
}

TEST(Buttons, OptionButtonsOfAGroupExcludeEachOtherAndHearClicksAndFocus) {
    Window w;
    OptionButton on{w, "on", "ON"}, off{w, "off", "OFF"};
    on.partner = &off;
    off.partner = &on;
    std::vector<std::string> heard;
    on.on_click = [&] { heard.push_back("on click"); };
    off.on_got_focus = [&] { heard.push_back("off focus"); };
    on.click();
    EXPECT_TRUE(on.selected());
    EXPECT_FALSE(off.selected());
    w.user_focus(off);
    EXPECT_EQ(w.focus(), &off);
    EXPECT_EQ(heard, (std::vector<std::string>{"on click", "off focus"}));
    off.set_selected(true);
    EXPECT_FALSE(on.selected());
}

// ---- Timers -----------------------------------------------------------------

TEST(Timers, TickOnlyWhileEnabledAndNeverDuringAnotherHandler) {
    Window w;
    Timer t{w, "t", 100};
    int ticks = 0;
    t.on_tick = [&] { ++ticks; };
    t.tick();
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(w.step_timers());
    t.start();
    t.tick();
    EXPECT_EQ(ticks, 1);
    {
        Window::Dispatch busy(w);
        t.tick();
    }
    EXPECT_EQ(ticks, 1);
    t.stop();
    t.tick();
    EXPECT_EQ(ticks, 1);
}

TEST(Timers, SteppingRunsTheDueTicksInTimeOrder) {
    Window w;
    Timer fast{w, "fast", 85}, mid{w, "mid", 100}, slow{w, "slow", 200};
    std::vector<std::string> order;
    std::vector<std::int64_t> at;
    for (Timer* t : {&fast, &mid, &slow}) {
        t->on_tick = [&, t] {
            order.push_back(t->name());
            at.push_back(w.now());
        };
        t->start();
    }
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(w.step_timers());
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "mid", "fast", "mid", "slow", "fast"}));
    EXPECT_EQ(at, (std::vector<std::int64_t>{85, 100, 170, 200, 200, 255}));
}

TEST(Timers, ATimerStartedInATickCountsItsIntervalFromThen) {
    Window w;
    Timer a{w, "a", 100}, b{w, "b", 85};
    std::vector<std::int64_t> b_at;
    a.on_tick = [&] {
        a.stop();
        b.start();
    };
    b.on_tick = [&] { b_at.push_back(w.now()); };
    a.start();
    ASSERT_TRUE(w.step_timers());
    ASSERT_TRUE(w.step_timers());
    ASSERT_TRUE(w.step_timers());
    EXPECT_EQ(b_at, (std::vector<std::int64_t>{185, 270}));
    EXPECT_EQ(a.ticks(), 1u);
}

}  // namespace
}  // namespace qm
