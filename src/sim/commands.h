// The commands of quillmere-sim: each one's name, how it is called, its line
// in --help, the options it takes and the function that runs it. A command
// returns the exit status: 0, or 2 for bad input, reported in one line on
// standard error with nothing on standard output.
#pragma once

#include <string_view>
#include <vector>

#include "sim/command_line.h"

namespace qm {

struct Command {
    std::string_view name;
    std::string_view usage;    // what follows the name: "FILE...", "< shot.json"
    std::string_view summary;  // its line in the program's --help
    std::vector<OptionSpec> options;
    // Runs it with its options read; throws ArgumentError for operands it does not take.
    int (*run)(const Arguments&);
};

// Every command, in the order --help lists them.
std::vector<Command> sim_commands();

// The program: the command named first run with the arguments after it;
// --help and --version; anything else refused in one line with status 2.
int run_sim(int argc, char** argv);

// One shot simulated tick by tick: one JSON line per tick.
int shot_main(const Arguments& args);
// The table, pockets and ball size the game derives from a screen and two sizes.
int layout_main(const Arguments& args);
// Game records: each shot rolled again and compared with its recorded result
// (exit 1 at a difference), or each shot's result printed as JSON.
int verify_main(const Arguments& args);
int replay_main(const Arguments& args);
// The player's best games, each table's best ten, as JSON.
int best_main(const Arguments& args);

}  // namespace qm
