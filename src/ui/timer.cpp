/*
 * Keeps a timer's state and its due time on the window's clock; enabling, releasing or a new
 * interval restarts a full wait, and the observer hears only real changes.
 */
#include "ui/timer.h"

#include "ui/window.h"

namespace qm {

Timer::Timer(Window& window, const char* name, int interval_ms) : window_(window), name_(name), interval_(interval_ms) {
    window_.add(this);
}

void Timer::set_enabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    if (v) due_ = window_.now() + interval_;
    if (window_.observer) window_.observer->timer_changed(*this);
}

void Timer::set_interval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (enabled_) due_ = window_.now() + interval_;
    if (window_.observer) window_.observer->timer_changed(*this);
}

void Timer::set_held(bool v) {
    if (v == held_) return;
    held_ = v;
    // Released at 1000 with interval 50, it is due at 1050, however long it was held.
    if (enabled_ && !v) due_ = window_.now() + interval_;
    if (window_.observer) window_.observer->timer_changed(*this);
}

void Timer::tick() {
    // A tick refused here is dropped, not queued.
    if (held_ || window_.busy()) return;
    tick_now();
}

void Timer::tick_now() {
    if (!enabled_) return;
    Window::Dispatch d(window_);
    ++ticks_;
    if (on_tick) on_tick();
}

}  // namespace qm
