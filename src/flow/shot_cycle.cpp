// Placeholder: not built yet.
#include "flow/shot_cycle.h"

namespace qm {

void prepare_next_shot(Pool& p) {}
void draw_controls(Pool& p) {}
void erase_controls(Pool& p) {}
void shoot_click(Pool& p) {}
void pool_mouse_move(Pool& p) {}
void ok_click(Pool& p) {}
void wipe(Pool& p) {}

}  // namespace qm
