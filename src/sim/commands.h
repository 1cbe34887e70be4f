// The subcommands of quillmere-sim besides `selfplay`. Each takes the
// arguments after its name and returns the exit status: 0, or 2 for bad
// input, reported in one line on standard error with nothing on standard output.
#pragma once

namespace qm {

// One shot simulated tick by tick: one JSON line per tick.
int shot_main(int argc, char** argv);
// The table, pockets and ball size the game derives from a screen and two sizes.
int layout_main(int argc, char** argv);
// Game records: each shot rolled again and compared with its recorded result
// (exit 1 at a difference), or each shot's result printed as JSON.
int verify_main(int argc, char** argv);
int replay_main(int argc, char** argv);
// The player's best games, each table's best ten, as JSON.
int best_main(int argc, char** argv);

}  // namespace qm
