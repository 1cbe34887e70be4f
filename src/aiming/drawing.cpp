// Placeholder: not built yet.
#include "aiming/drawing.h"

namespace qm {

void draw_cueball(Pool& p, double x, double y) {}
void draw_redball(Pool& p, double x, double y) {}
void draw_eightball(Pool& p, double x, double y) {}
void erase_ball(Pool& p, double x, double y) {}
void drawballs(Pool& p) {}
void choose_qball(Pool& p) {}
Image& current_qball(Pool& p) { return p.qball1; }
void ball_maker_change(Pool& p) {}
void derive_ball_size(Pool& p) {}

}  // namespace qm
