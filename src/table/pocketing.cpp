// A ball at a cushion: it drops if the contact lies in a pocket mouth, else it
// rebounds with 0.75 restitution across the cushion while its side spin pulls
// the velocity along the cushion.
#include "table/pocketing.h"

#include <cmath>

#include "state/maths.h"

namespace qm {

int pocket_mouth(const TableState& p, double x, double y, int side) {
    // A later hit replaces an earlier one.
    int pocket = 0;
    switch (side) {
        case 1:
            if (x < p.p1) pocket = 1;
            if (p.p2 < x && x < p.p3) pocket = 2;
            if (x > p.p4) pocket = 3;
            break;
        case 2:
            if (y < p.p5) pocket = 3;
            if (y > p.p6) pocket = 4;
            break;
        case 3:
            if (x < p.p1) pocket = 6;
            if (p.p2 < x && x < p.p3) pocket = 5;
            if (x > p.p4) pocket = 4;
            break;
        case 4:
            if (y < p.p5) pocket = 1;
            if (y > p.p6) pocket = 6;
            break;
        default: break;
    }
    return pocket;
}

int check_pockets(TableState& p, double& x, double& y, double& s, double& d, double& spinz, int side) {
    const double TL = p.cloth.left, TT = p.cloth.top, TW = p.cloth.width, TH = p.cloth.height;
    double vx = s * std::cos(d);
    double vy = s * std::sin(d);

    const int pocket = pocket_mouth(p, x, y, side);
    if (pocket != 0) {
        // The ball stops on the pocket's centre; direction and side spin stay.
        x = (pocket == 1 || pocket == 6) ? TL : (pocket == 2 || pocket == 5) ? TL + TW / 2 : TL + TW;
        y = pocket <= 3 ? TT : TT + TH;
        s = 0;
    } else {
        // t runs along the cushion, n across it. Read clockwise round the
        // cloth, t moves towards the side spin by 0.75 k of the difference,
        // and the side spin becomes the new t.
        const double k = p.rad_gyr / (p.rad_gyr + 1);
        if (side == 1 || side == 2) {
            double& t = side == 1 ? vx : vy;
            double& n = side == 1 ? vy : vx;
            t = t + 0.75 * k * (spinz - t);
            spinz = t;
            n = -0.75 * n;
        } else {
            double& t = side == 3 ? vx : vy;
            double& n = side == 3 ? vy : vx;
            t = t - 0.75 * k * (t + spinz);
            spinz = -t;
            n = -0.75 * n;
        }
        vector_angle(p, vx, vy, d);  // the speed itself is kept

        // A ball running leftwards along the top or bottom cushion keeps a
        // normal component so small that the Pi added by vector_angle (a
        // shade above pi) turns it back into the cushion it just left: it
        // would meet that cushion again at once, pass after pass, and the
        // tick would never end. Such a ball runs along the cushion, heading
        // away from it by the sign test of the cushion search.
        if (side == 1 && std::sin(d) < 0) d = -p.Pi;
        if (side == 3 && std::sin(d) > 0) d = p.Pi;
    }

    if (d < -p.Pi) d = d + 2 * p.Pi;
    if (d > p.Pi) d = d - 2 * p.Pi;
    return pocket;
}

}  // namespace qm
