// The handlers of the shot inputs: the direction and strength sliders, a
// picture dropped on the table, and the button that swaps the target red.
#pragma once

#include "state/pool.h"

namespace qm {

void qline_change(Controls& ui, Timers& timers, TableState& table, bool committed);
void strength_change(Controls& ui, Timers& timers, TableState& table, bool committed);
// The sliders' figures under them: the direction to a tenth of a degree, the strength in percent.
void show_figures(Controls& ui);
// A dragged picture released over the window's surface at (x, y). A cue ball
// that would lie closer than the contact distance to a ball on the table is
// refused and stays where it was.
void pool_drag_drop(Controls& ui, TableState& table, Control& dragged, double x, double y);
// "Aim at other red ball": the reds swap places, so the other is the target.
void change_target_click(Controls& ui, TableState& table, ShotSetting& shot, Score& score, Platform& platform);

}  // namespace qm
