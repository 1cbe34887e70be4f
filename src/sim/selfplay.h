// `quillmere-sim selfplay`: whole self-play games through the game's own flow.
#pragma once

#include <vector>

#include "sim/command_line.h"

namespace qm {

// The options it takes, with the ranges it accepts.
std::vector<OptionSpec> selfplay_options();
// Runs it with its options read; returns the exit status.
int selfplay_main(const Arguments& args);

}  // namespace qm
