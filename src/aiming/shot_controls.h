// The player's shot inputs: direction and strength sliders, the english dot,
// and the cue ball in hand.
#pragma once

#include "state/pool.h"

namespace qm {

void qline_change(Pool& p, bool committed);
void strength_change(Pool& p, bool committed);
// A dragged picture released over the window's surface at (x, y).
void pool_drag_drop(Pool& p, Control& dragged, double x, double y);
// Steps of the aiming tick, in the order it runs them.
void read_english(Pool& p);
void place_cue_stick(Pool& p);
void ball_in_hand(Pool& p);
void read_sliders(Pool& p);
// Direction in radians from a direction-slider value.
double direction_of(Pool& p, int qline_value);

}  // namespace qm
