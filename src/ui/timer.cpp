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

void Timer::tick() {
    if (!enabled_ || window_.busy()) return;
    Window::Dispatch d(window_);
    ++ticks_;
    if (on_tick) on_tick();
}

}  // namespace qm
