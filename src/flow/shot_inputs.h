// The handlers of the shot inputs: the direction and strength sliders, a
// picture dropped on the table, and the button that swaps the target red.
#pragma once

#include "state/pool.h"

namespace qm {

void qline_change(Pool& p, bool committed);
void strength_change(Pool& p, bool committed);
// A dragged picture released over the window's surface at (x, y). A cue ball
// that would lie closer than the contact distance to a ball on the table is
// refused and stays where it was.
void pool_drag_drop(Pool& p, Control& dragged, double x, double y);
// "Aim at other red ball": the reds swap places, so the other is the target.
void change_target_click(Pool& p);

}  // namespace qm
