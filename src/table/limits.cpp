// Keeping pictures and balls on the cloth.
#include "table/limits.h"

namespace qm {

void table_limits(TableState& p, double& left, double& top, double width) {
    const double TL = p.cloth.left, TT = p.cloth.top, TW = p.cloth.width, TH = p.cloth.height;
    // Tested against the cloth's edge, but put back 10 twips inside it.
    if (left < TL) left = TL + 10;
    if (left > TL + TW - width - 10) left = TL + TW - width - 10;
    if (top < TT) top = TT + 10;
    if (top > TT + TH - width - 10) top = TT + TH - width - 10;  // a square: the width serves as height
}

void ballofftable(TableState& p, double ballx, double bally, double& ball) {
    const double TL = p.cloth.left, TT = p.cloth.top, TW = p.cloth.width, TH = p.cloth.height;
    if (ballx < TL || ballx > TL + TW) ball = 0;
    if (bally < TT || bally > TT + TH) ball = 0;
}

}  // namespace qm
