// The game program as the binding runs it: the display check, the
// application, the window and its event loop.
#pragma once

namespace qm {

// Runs the game until the player leaves; the program's exit status. Without a
// display to open it says so in one line on the standard error, status 1.
int run_game(int argc, char** argv);

}  // namespace qm
