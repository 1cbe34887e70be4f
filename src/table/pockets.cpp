// The mouth limits of the six pockets, centred on the cloth's corners and
// long-edge middles.
#include "table/pockets.h"

namespace qm {

void pocket_mouths(TableState& p) {
    const double c = p.cornerpocketdiameter;
    const double s = p.sidepocketdiameter;
    const double r = p.ballradius;
    const double TL = p.cloth.left, TT = p.cloth.top, TW = p.cloth.width, TH = p.cloth.height;
    p.p1 = TL + c / 2 - r / 4;
    p.p2 = TL + TW / 2 - s / 2 + r / 4;
    p.p3 = TL + TW / 2 + s / 2 - r / 4;
    p.p4 = TL + TW - c / 2 + r / 4;
    p.p5 = TT + c / 2 - r / 4;
    p.p6 = TT + TH - c / 2 + r / 4;
}

}  // namespace qm
