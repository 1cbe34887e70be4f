// A ball that reaches a cushion either drops into the pocket whose mouth it
// meets or rebounds, its side spin turned into angle; markers for dropped balls.
#pragma once

#include "state/pool.h"

namespace qm {

// `side` is the cushion reached (1 top, 2 right, 3 bottom, 4 left); `sink`
// is 0 on entry and becomes the pocket number when the ball drops.
void check_pockets(Pool& p, double& x, double& y, double& s, double& d, double& spinz, int& side, double& sink);
// Moves the sunk-cue-ball marker to the second spot of the pocket.
void mark_cueball_pocket(Pool& p, double pocket);
// Takes a red ball off the table and shows its marker beside the pocket.
void pocket_object_ball(Pool& p, double& x, double& y, double& s, double pocket);

}  // namespace qm
