// quillmere-sim: the game's simulation without a window; its commands are in
// sim/commands.h.
#include "sim/commands.h"

int main(int argc, char** argv) { return qm::run_sim(argc, argv); }
