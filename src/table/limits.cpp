// Keeping pictures and balls on the cloth, and the corner repair: balls are
// painted straight onto the window, and the green discs that wipe them cover
// the corner pockets' black mouths until the corners are repainted.
#include "table/limits.h"

namespace qm {

void table_limits(Pool& p, double& left, double& top, double width) {
    const double TL = p.Table.left(), TT = p.Table.top(), TW = p.Table.width(), TH = p.Table.height();
    // Tested against the cloth's edge, but put back 10 twips inside it.
    if (left < TL) left = TL + 10;
    if (left > TL + TW - width - 10) left = TL + TW - width - 10;
    if (top < TT) top = TT + 10;
    if (top > TT + TH - width - 10) top = TT + TH - width - 10;  // a square: the width serves as height
}

void ballofftable(Pool& p, double ballx, double bally, double& ball) {
    const double TL = p.Table.left(), TT = p.Table.top(), TW = p.Table.width(), TH = p.Table.height();
    if (ballx < TL || ballx > TL + TW) ball = 0;
    if (bally < TT || bally > TT + TH) ball = 0;
}

void fix_corners(Pool& p) {
    // Showing and hiding a corner line repaints the square it spans.
    for (Line* l : {&p.cornerline1, &p.cornerline3, &p.cornerline4, &p.cornerline6}) {
        l->show();
        l->hide();
    }
}

void q_in_corner(Pool& p) {
    const double TL = p.Table.left(), TT = p.Table.top(), TW = p.Table.width(), TH = p.Table.height();
    const double bd = p.balldiameter;
    if (p.xo1 < TL + bd) {
        if (p.yo1 < TT + bd) fix_corners(p);
        if (p.yo1 > TT + TH - bd) fix_corners(p);
    }
    if (p.xo1 > TL + TW - bd) {
        if (p.yo1 < TT + bd) fix_corners(p);
        if (p.yo1 > TT + TH - bd) fix_corners(p);
    }
}

}  // namespace qm
