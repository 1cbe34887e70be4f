// A started game in a real window shown offscreen, its timers stepped by hand.
// The view is built before start-up, as the program builds it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <functional>
#include <vector>

#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "qt/pool_view.h"
#include "../core/stepping.h"

namespace qm {

struct ShownGame : ::testing::Test {
    HeadlessPlatform platform{5};
    Pool p{platform, Screen{1024, 768, 15}};
    PoolView view{p.ui.window, 96};

    void SetUp() override {
        start_game(p);
        // The view's real timers would tick the game while the test waits for
        // the window to show: the game is held still until then, and its
        // timers run again, stepped by hand, once the window is there.
        std::vector<Timer*> running;
        for (Timer* t : p.ui.window.timers())
            if (t->enabled()) running.push_back(t);
        for (Timer* t : running) t->set_enabled(false);
        view.resize(1024, 768);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        for (Timer* t : running) t->set_enabled(true);
    }

    bool step_until(const std::function<bool()>& done, int max_steps = 100000) {
        return qm::step_until(p, done, max_steps);
    }

    // The centre of a control, in the window's pixels (the window is at scale 1).
    static QPoint centre_px(const Control& c) {
        return QPoint(int((c.left() + c.width() / 2) / 15), int((c.top() + c.height() / 2) / 15));
    }
    void click(const Control& c) {
        QWidget* w = view.widget_for(c);
        ASSERT_NE(w, nullptr) << c.name();
        ASSERT_TRUE(w->isVisible()) << c.name();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void drag(const Control& c, QPoint by) {
        const QPoint from = centre_px(c);
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, from + by);
    }
    // A key to the control that has the keyboard, else to the window.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = focused() ? focused() : &view;
        QTest::keyClick(target, Qt::Key(k), m);
    }
    // Tab until the control named has the keyboard.
    bool tab_to(const std::string& name) {
        for (int i = 0; i < 40 && focused_name() != name; ++i) key(Qt::Key_Tab);
        return focused_name() == name;
    }
    bool over() const { return game_over(p.score); }

    QWidget* focused() { return QApplication::focusWidget(); }
    // The focused control's name; "qball" for whichever picture shows the cue ball in hand.
    std::string focused_name() {
        const Control* c = view.control_for(focused());
        if (!c) return "(none)";
        const std::string name = c->name();
        return name.starts_with("qball") && name.size() == 6 ? "qball" : name;
    }
};

}  // namespace qm
