// Placeholder: not built yet.
#include "aiming/shot_controls.h"

namespace qm {

void qline_change(Pool& p, bool committed) {}
void strength_change(Pool& p, bool committed) {}
void pool_drag_drop(Pool& p, Control& dragged, double x, double y) {}
void read_english(Pool& p) {}
void place_cue_stick(Pool& p) {}
void ball_in_hand(Pool& p) {}
void read_sliders(Pool& p) {}
double direction_of(Pool& p, int qline_value) { return 0; }

}  // namespace qm
