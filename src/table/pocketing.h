// A ball that reaches a cushion either drops into the pocket whose mouth it
// meets or rebounds, its side spin turned into angle.
#pragma once

#include "state/table_state.h"

namespace qm {

// The pocket whose mouth a contact at (x, y) on cushion `side` lies in, 0 if none.
int pocket_mouth(const TableState& p, double x, double y, int side);
// A ball at its contact with cushion `side` (1 top, 2 right, 3 bottom, 4
// left): the pocket it drops into, left on that pocket's centre at rest, or
// 0 when it rebounds instead.
int check_pockets(TableState& p, double& x, double& y, double& s, double& d, double& spinz, int side);

}  // namespace qm
