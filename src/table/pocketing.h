// A ball that reaches a cushion either drops into the pocket whose mouth it
// meets or rebounds, its side spin turned into angle.
#pragma once

#include "state/table_state.h"

namespace qm {

// The pocket whose mouth a contact at (x, y) on cushion `side` lies in, 0 if none.
int pocket_mouth(const TableState& p, double x, double y, int side);
// `side` is the cushion reached (1 top, 2 right, 3 bottom, 4 left); `sink`
// is 0 on entry and becomes the pocket number when the ball drops.
void check_pockets(TableState& p, double& x, double& y, double& s, double& d, double& spinz, int& side, double& sink);

}  // namespace qm
