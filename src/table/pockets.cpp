// The six pockets at the pocket-size slider's value: black circles centred on
// the cloth's corners and long-edge middles, cloth-green fills in front that
// leave only each pocket's mouth black, the mouth limits and the corner lines.
#include "table/pockets.h"

namespace qm {

void drawpockets(Pool& p) {
    p.cornerpocketdiameter = p.pocket_maker.value();
    p.sidepocketdiameter = 0.75 * p.pocket_maker.value();
    const double c = p.cornerpocketdiameter;
    const double s = p.sidepocketdiameter;
    const double r = p.ballradius;
    const double TL = p.Table.left(), TT = p.Table.top(), TW = p.Table.width(), TH = p.Table.height();

    // Pocket shapes, each centred on its pocket's centre point.
    p.topleftpocket.move(TL - c / 2, TT - c / 2, c, c);
    p.topmiddlepocket.move(TL + TW / 2 - s / 2, TT - s / 2, s, s);
    p.toprightpocket.move(TL + TW - c / 2, TT - c / 2, c, c);
    p.lowerrightpocket.move(TL + TW - c / 2, TT + TH - c / 2, c, c);
    p.lowermiddlepocket.move(p.topmiddlepocket.left(), TT + TH - s / 2, s, s);
    p.lowerleftpocket.move(TL - c / 2, TT + TH - c / 2, c, c);

    // Fills: inset 20 twips on the left and top sides only, flush on the right and bottom.
    p.topleftfill.move(TL + 20, TT + 20, c, c);
    p.toprightfill.move(TL + TW - c, TT + 20, c, c);
    p.lowerleftfill.move(TL + 20, TT + TH - c, c, c);
    p.lowerrightfill.move(p.toprightfill.left(), p.lowerleftfill.top(), c, c);
    p.topmiddlefill.move(TL + TW / 2 - s / 2, TT + 20, s + 20, s);
    p.lowermiddlefill.move(TL + TW / 2 - s / 2, TT + TH - s, s + 20, s);

    // Mouth limits: a quarter of the ball radius inside where each pocket circle meets the cushion.
    p.p1 = TL + p.topleftpocket.width() / 2 - r / 4;
    p.p2 = TL + TW / 2 - p.topmiddlepocket.width() / 2 + r / 4;
    p.p3 = TL + TW / 2 + p.topmiddlepocket.width() / 2 - r / 4;
    p.p4 = TL + TW - p.toprightpocket.width() / 2 + r / 4;
    p.p5 = TT + p.topleftpocket.height() / 2 - r / 4;
    p.p6 = TT + TH - p.lowerleftpocket.height() / 2 + r / 4;

    // Corner lines across each corner pocket's mouth; flashing one repaints its corner square.
    const Shape& tl = p.topleftpocket;
    const Shape& tr = p.toprightpocket;
    const Shape& lr = p.lowerrightpocket;
    const Shape& ll = p.lowerleftpocket;
    p.cornerline1.set_points(TL, tl.top() + tl.height(), tl.left() + tl.width(), TT);
    p.cornerline3.set_points(TL + TW, tr.top() + tr.height(), tr.left(), TT);
    p.cornerline4.set_points(TL + TW, lr.top(), lr.left(), TT + TH);
    p.cornerline6.set_points(TL, ll.top(), ll.left() + ll.width(), TT + TH);
}

}  // namespace qm
