// quillmere: the game. The binding checks the display, opens the window and
// runs the event loop.
#include "qt/game.h"

int main(int argc, char** argv) { return qm::run_game(argc, argv); }
