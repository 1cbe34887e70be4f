// A timer of the window: an interval, Enabled, and one tick per interval while
// enabled. Tests and the headless simulator step ticks by hand.
#pragma once

#include <cstdint>
#include <functional>

namespace qm {

class Window;

class Timer {
public:
    Timer(Window& window, const char* name, int interval_ms);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const char* name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool v);
    void start() { set_enabled(true); }
    void stop() { set_enabled(false); }
    void set_interval(int ms);
    // A held timer stays enabled but does not tick until released (a paused
    // replay): what reads `enabled` sees the game as it was.
    bool held() const { return held_; }
    void set_held(bool v);
    // One tick now, held or not, also from within a handler: a paused replay
    // stepped on by a tick.
    void tick_now();

    std::function<void()> on_tick;
    // One tick event: runs the handler if enabled and no other handler is running.
    void tick();

    std::uint64_t ticks() const { return ticks_; }  // ticks run since creation
    std::int64_t due() const { return due_; }       // virtual time of the next tick

private:
    friend class Window;
    Window& window_;
    const char* name_;
    int interval_;
    bool enabled_ = false;
    bool held_ = false;
    std::int64_t due_ = 0;
    std::uint64_t ticks_ = 0;
};

}  // namespace qm
