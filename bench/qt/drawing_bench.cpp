// The cost of drawing in the Qt window, with no trail rings on the table and
// with 10,000 of them: a tick's drawing (a ball wiped by a repaint of its
// rectangle and painted again, and the window's paint of what changed), and
// the paint alone of the whole window and of one ball's rectangle, drawn from
// the window model as an expose asks for it; and self-play with trails, tick
// by tick, each followed by the paint of what changed. Offscreen, the window
// shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "qt/pool_view.h"

namespace qm {
namespace {

struct ShownWindow {
    HeadlessPlatform platform{5};
    Pool p{platform, Screen{1024, 768, 15}};
    PoolView view{p.ui.window, 96};
    explicit ShownWindow(int rings) {
        start_game(p);
        for (Timer* t : p.ui.window.timers()) view.timer_for(*t)->stop();
        view.resize(1024, 768);
        view.show();
        QTest::qWaitForWindowExposed(&view);
        // Trail rings along the cloth, away from the ball that moves.
        p.ui.window.set_fill({255, 255, 255});
        for (int i = 0; i < rings; ++i)
            p.ui.window.circle(p.ui.Table.left() + 300 + (i % 400) * 20, p.ui.Table.top() + 300 + (i / 400) * 40, 60,
                            {255, 255, 255});
        QCoreApplication::processEvents();
    }
};

void BM_TickDrawing(benchmark::State& state) {
    ShownWindow w(static_cast<int>(state.range(0)));
    const double x = w.p.ui.Table.left() + w.p.ui.Table.width() / 2, y = w.p.ui.Table.top() + w.p.ui.Table.height() - 600;
    int i = 0;
    for (auto _ : state) {
        const double bx = x + (i++ % 50) * 15;
        w.p.ui.window.repaint({bx - 200, y - 200, 400, 400});
        w.p.ui.window.set_fill({200, 0, 0});
        w.p.ui.window.circle(bx + 15, y, 170, {160, 0, 0});
        QCoreApplication::processEvents();  // the window copies what changed
    }
    state.counters["rings"] = static_cast<double>(w.p.ui.window.intact_circles().size());
}
BENCHMARK(BM_TickDrawing)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The window's paint of an area, as the platform asks for it after an expose:
// every pixel drawn from the model, the rings that show there included.
void paint_area(ShownWindow& w, const QRect& area) {
    w.view.repaint(area);
}

void BM_PaintWholeWindow(benchmark::State& state) {
    ShownWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) paint_area(w, w.view.rect());
    state.counters["rings"] = static_cast<double>(w.p.ui.window.intact_circles().size());
}
BENCHMARK(BM_PaintWholeWindow)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PaintOneBallsRectangle(benchmark::State& state) {
    ShownWindow w(static_cast<int>(state.range(0)));
    // A ball's rectangle on the cloth where the rings lie, when there are any.
    const double x = w.p.ui.Table.left() + 1000, y = w.p.ui.Table.top() + 700, r = w.p.table.ballradius;
    const QRect ball = w.view.window_rect({x - r, y - r, 2 * r, 2 * r});
    for (auto _ : state) paint_area(w, ball.adjusted(-2, -2, 2, 2));
    state.counters["rings"] = static_cast<double>(w.p.ui.window.intact_circles().size());
}
BENCHMARK(BM_PaintOneBallsRectangle)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The window paints what changed now, as at the platform's next frame (the
// view's frame event; the window's own would repaint all of it).
void paint_changes(ShownWindow& w) {
    QCoreApplication::processEvents();
    QEvent frame(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&w.view, &frame);
}

// A seeded self-play with trails on (1) or off (0), a timer tick at a time
// (rolling, aiming and the breaks between games, in time order), the window
// painting after each tick what it changed: the game's drawing as a rolling
// game costs it. The same ticks in every run.
void BM_SelfPlayTickByTick(benchmark::State& state) {
    ShownWindow w(0);
    w.p.settings.trails = static_cast<int>(state.range(0));
    for (auto _ : state) {
        w.p.ui.window.step_timers();
        // Only the hand steps the game: the Qt timers a tick started stay still.
        for (Timer* t : w.p.ui.window.timers()) w.view.timer_for(*t)->stop();
        paint_changes(w);
    }
    state.counters["circles"] = static_cast<double>(w.p.ui.window.circles_painted());
}
BENCHMARK(BM_SelfPlayTickByTick)->Arg(1)->Arg(0)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// The window model's part alone, no window listening: what the rings cost
// there is the model keeping its list of intact circles, not drawing.
void BM_TickModelOnly(benchmark::State& state) {
    ShownWindow w(static_cast<int>(state.range(0)));
    w.p.ui.window.observer = nullptr;
    const double x = w.p.ui.Table.left() + w.p.ui.Table.width() / 2, y = w.p.ui.Table.top() + w.p.ui.Table.height() - 600;
    int i = 0;
    for (auto _ : state) {
        const double bx = x + (i++ % 50) * 15;
        w.p.ui.window.repaint({bx - 200, y - 200, 400, 400});
        w.p.ui.window.set_fill({200, 0, 0});
        w.p.ui.window.circle(bx + 15, y, 170, {160, 0, 0});
    }
    w.p.ui.window.observer = &w.view;
}
BENCHMARK(BM_TickModelOnly)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
