// Whole games played through the window as players play them: one with the
// mouse alone, one with the keyboard alone, each with the cue ball moved in
// hand and a RETRY. The game is recorded; what the window shows just before
// each SHOOT can be taken. The game's timers are stepped by hand and the
// window's own timers are held, so a game plays the same on every run.
#pragma once

#include <functional>
#include <string>

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "keyboard_focus.h"
#include "shown_game.h"

namespace qm {

struct WindowPlayer : ShownGame {
    void SetUp() override {
        platform.keeps_records = true;
        ShownGame::SetUp();
        hold_window_timers(view, p);
    }

    // The window's own timers never tick the game: only the test steps it.
    static void hold_window_timers(PoolView& v, Pool& game) {
        for (Timer* t : game.ui.window.timers())
            if (QTimer* q = v.timer_for(*t)) q->blockSignals(true);
        // The glide runs on the real clock, the stepped ticks on a virtual
        // one: the window shows the balls a tick at a time.
        game.settings.smooth = 0;
    }

    // What the window shows, as one opaque image.
    static QImage shown(PoolView& v) { return v.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // A click on a scroll bar's trough, `at` of the way along it: a page step.
    void click_trough(const Control& c, double at) {
        QWidget* w = view.widget_for(c);
        ASSERT_NE(w, nullptr) << c.name();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(int(w->width() * at), w->height() / 2));
    }
    // The pointer moved over the table with no button held, as a hand on the mouse moves it.
    void move_mouse(QPoint to) {
        QMouseEvent e(QEvent::MouseMove, QPointF(to), view.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&view, &e);
    }
    Image* cue_in_hand() {
        for (Image* q : cue_pictures(p.ui))
            if (q->visible() && q->draggable) return q;
        return nullptr;
    }
    // One more aiming tick, so that the window shows the controls as they now stand.
    void aim_tick() {
        const auto ticks = p.timers.aimingque.ticks();
        ASSERT_TRUE(step_until([&] { return p.timers.aimingque.ticks() > ticks; }));
    }
    void shot_starts() {
        aim_tick();
        if (at_shot_start) at_shot_start();
    }
    // Steps until the balls rest; true when the trails then wait for the mouse.
    bool roll_to_rest() {
        EXPECT_TRUE(step_until([&] { return !p.timers.ballrolling.enabled() || over(); }, 2000000));
        return p.timers.ready == 1;
    }

    static constexpr int kMostShots = 80;

    // "CLICK HERE TO PLAY", then each shot aimed by the guide with the cue
    // ball dragged in hand at the break and after a lost cue ball, the english
    // dot dragged, the sliders' troughs clicked, the other red chosen once,
    // RETRY once; the mouse moved to wipe the trails.
    void play_with_the_mouse() {
        ASSERT_TRUE(step_until([&] { return p.ui.play.visible() && p.timers.Gamestart.ticks() > 0; }));
        click(p.ui.play);
        ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled() && p.mode.interactive == 1; }));
        bool retried = false, swapped = false;
        for (int shots = 0; !over() && shots < kMostShots; ++shots) {
            ASSERT_TRUE(p.timers.aimingque.enabled());
            if (Image* q = cue_in_hand()) drag(*q, shots == 0 ? QPoint(-30, 40) : QPoint(25, -15));
            if (shots == 0) {
                drag(p.ui.bluedot, QPoint(-8, 10));
                click_trough(p.ui.strength, 0.9);
            }
            if (shots == 1) click_trough(p.ui.qline, 0.2);
            if (!swapped && p.ui.change_target.enabled() && p.ui.change_target.visible()) {
                click(p.ui.change_target);
                swapped = true;
            }
            if (!retried && shots == 2 && p.ui.mulligan.enabled()) {
                click(p.ui.mulligan);
                retried = true;
                ASSERT_TRUE(p.timers.aimingque.enabled());
            }
            shot_starts();
            click(p.ui.shoot);
            if (roll_to_rest()) move_mouse(QPoint(300 + shots, 300));
        }
        ASSERT_TRUE(over()) << "the game ended within " << kMostShots << " shots";
        EXPECT_TRUE(retried);
    }

    // Tab to "CLICK HERE TO PLAY" and Space, then each shot with the keys:
    // the direction and the english dot stepped with arrows, the cue ball in
    // hand moved, RETRY once, the other red once, trails off after two waits;
    // any key ends the wait for the mouse.
    void play_with_the_keys() {
        ASSERT_TRUE(step_until([&] { return p.ui.play.visible() && p.timers.Gamestart.ticks() > 0; }));
        ASSERT_TRUE(tab_to("play"));
        key(Qt::Key_Space);
        ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled() && p.mode.interactive == 1; }));
        int waits = 0;
        bool retried = false, swapped = false, turned = false;
        for (int shots = 0; !over() && shots < kMostShots; ++shots) {
            ASSERT_TRUE(p.timers.aimingque.enabled());
            if (cue_in_hand()) {
                ASSERT_TRUE(tab_to("qball"));
                key(Qt::Key_Up, Qt::ShiftModifier);
                key(Qt::Key_Left);
            }
            if (shots % 3 == 0) {
                ASSERT_TRUE(tab_to("qline"));
                key(shots % 2 ? Qt::Key_Left : Qt::Key_Right);
                ASSERT_TRUE(tab_to("bluedot"));
                key(Qt::Key_Down);
            }
            if (!retried && shots == 1 && p.ui.mulligan.enabled()) {
                ASSERT_TRUE(tab_to("mulligan"));
                key(Qt::Key_Space);
                retried = true;
            }
            if (!swapped && p.ui.change_target.enabled() && p.ui.change_target.visible()) {
                ASSERT_TRUE(tab_to("change_target"));
                key(Qt::Key_Return);
                swapped = true;
            }
            if (waits == 2 && !turned) {
                ASSERT_TRUE(tab_to("trail"));
                key(Qt::Key_Space);
                key(Qt::Key_Tab);
                key(Qt::Key_Down);
                key(Qt::Key_Space);
                turned = true;
            }
            shot_starts();
            ASSERT_TRUE(tab_to("shoot"));
            key(Qt::Key_Space);
            if (roll_to_rest()) {
                ++waits;
                key(Qt::Key_Space);
            }
        }
        ASSERT_TRUE(over()) << "the game ended within " << kMostShots << " shots";
        EXPECT_TRUE(retried);
        EXPECT_TRUE(turned);
    }

    // The one game this window recorded.
    std::string record() const { return platform.records.at(1); }

    std::function<void()> at_shot_start;  // just before each SHOOT
};

}  // namespace qm
