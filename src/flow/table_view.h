// What the window shows of the game besides the balls and the controls' own
// state: the wipe of all painting, and the running count under the sliders.
#pragma once

#include "state/pool.h"

namespace qm {

// Shows and at once hides the screen-wide line: all painting vanishes.
void wipe(Controls& ui);
// The running count in the frames under the sliders: the shot and the cue balls lost.
void show_shot_count(Controls& ui, Timers& timers, Score& score);

}  // namespace qm
