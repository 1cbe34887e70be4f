// The markers beside the pockets that show which balls dropped where: a red
// on the first or second spot, the sunk cue ball's marker, the 8-ball's.
#pragma once

#include "state/pool.h"

namespace qm {

// Moves the sunk-cue-ball marker to the second spot of the pocket.
void mark_cueball_pocket(Controls& ui, double pocket);
// Takes a red ball off the table and shows its marker beside the pocket.
void pocket_object_ball(Controls& ui, double& x, double& y, double& s, double pocket);

}  // namespace qm
