// What the window shows of the game besides the balls and the controls' own
// state: the wipe of all painting, the running count under the sliders, and
// messages kept off the balls.
#pragma once

#include <initializer_list>

#include "state/pool.h"

namespace qm {

// Shows and at once hides the screen-wide line: all painting vanishes.
void wipe(Controls& ui);
// The running count in the frames under the sliders: the shot and the cue balls lost.
void show_shot_count(Controls& ui, Timers& timers, Score& score);
// Puts the controls of `group` (a message, or the end-of-game buttons stacked
// as one box) at their own place, `left` and `top` its top-left corner, or
// where a ball on the table lies there, at the nearest place straight above or
// below that covers none of the balls nor of `shown` (other boxes showing; null is none).
void place_clear(Controls& ui, TableState& table, std::initializer_list<Control*> group, double left, double top,
                 std::initializer_list<const Control*> shown = {});

}  // namespace qm
