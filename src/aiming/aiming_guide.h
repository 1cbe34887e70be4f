// Aiming a shot: keeps the shot in step with the controls, aims at the
// target, draws the aiming line and the object balls.
#pragma once

#include "state/pool.h"

namespace qm {

// The aiming timer's work on every tick: re-aims after the cue ball moved,
// reads the english dot, the cue ball in hand and the sliders, and draws the
// aiming line and the object balls.
void follow_controls(Pool& p);
void aim_at_target(Pool& p);

}  // namespace qm
