// The aiming handlers: the aiming timer's tick, which fires the program's own
// shot in self-play, and the ball-size slider's change, which sets the shot or
// the rack up again with balls of the new size.
#pragma once

#include "state/pool.h"

namespace qm {

void aimingque_tick(Pool& p);
// The program's own shot in self-play: no retry snapshot, and `aim` stays as
// the target choice left it.
void self_play_shot(Pool& p);
void ball_maker_change(Pool& p);
// The pocket-size slider's change: the pockets at the new size, and the balls painted again.
void pocket_maker_change(Pool& p);
// The balls painted again where they rest (the mouse wait, a game over), after
// a size change repainted the table under them.
void redraw_resting_balls(Pool& p);

}  // namespace qm
