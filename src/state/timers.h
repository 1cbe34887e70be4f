// The game's three timers and the counts their ticks keep: the rack, the
// aiming of a shot and the rolling of the balls.
#pragma once

#include "state/int16.h"
#include "ui/timer.h"
#include "ui/window.h"

namespace qm {

struct Timers {
    explicit Timers(Window& window) : Gamestart{window, "Gamestart", 100}, aimingque{window, "aimingque", 200},
                                      ballrolling{window, "ballrolling", 85} {}
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    Timer Gamestart;
    Timer aimingque;
    Timer ballrolling;

    double n = 0;              // rolling ticks since the balls came to rest
    double countdown = 0;      // aiming ticks of self-play before the program shoots
    double gameover_wait = 0;  // rolling ticks since the game ended
    Int16 ready;               // 1 while waiting for a mouse movement
};

}  // namespace qm
