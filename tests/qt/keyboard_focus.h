// Whether a shown window can take the keyboard focus here. Offscreen and on
// X11 it can; a Wayland compositor without a seat, like the headless one the
// tests run against, gives no window the keyboard, so the tests of focus and
// keys skip there.
#pragma once

#include <QTest>
#include <QWidget>

namespace qm {

inline bool takes_keyboard_focus(QWidget& w) {
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w) && w.isActiveWindow();
}

}  // namespace qm

#define SKIP_UNLESS_KEYBOARD_FOCUS(widget) \
    if (!::qm::takes_keyboard_focus(widget)) GTEST_SKIP() << "no window takes the keyboard focus on this platform"
