// `quillmere-sim selfplay`: whole self-play games through the game's own flow.
#pragma once

namespace qm {

// Arguments after the subcommand; returns the exit status.
int selfplay_main(int argc, char** argv);

}  // namespace qm
