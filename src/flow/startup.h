// The program's entry and exit: layout, preferences, constants, first rack.
#pragma once

#include "state/pool.h"

namespace qm {

// Connects every control's and timer's event to its handler.
void wire_handlers(Pool& p);
// The window's load handler: runs once before the window is first shown.
void startup(Pool& p);
// The one way to make a game ready to play, for the program, the simulator,
// the tests and the benchmarks: every handler wired, then start-up.
void start_game(Pool& p);
// "Exit": saves the preferences and ends the program at once.
void quit_click(Controls& ui, Timers& timers, Settings& settings, Playback& playback, Platform& platform);

}  // namespace qm
