// A table placed by hand as a 1024 x 768 screen lays it out (cloth 14131.2 x
// 7065.6 at 614.4, 614.4; balls 390 across; pockets 1192), with the physical
// constants set and every ball parked off the table, so that physics tests
// build the simulation record alone and do not depend on the layout code.
#pragma once

#include <cmath>

#include "state/ball.h"
#include "state/table_state.h"

namespace qm {

// The simulation record alone, as the physics and the table procedures take it.
struct RecordOnly {
    TableState p;
    TableState& table() { return p; }
};

// The hand-laid table on a store that holds the record as `p`: the record
// alone (HandTable), or a whole window (HandWindow, hand_window.h).
template <class Store>
struct Hand : Store {
    Hand() {
        TableState& s = this->table();
        s.Pi = Pi;
        s.slide_drag = 250;
        s.rad_gyr = 0.2;
        s.rolldrag = 6;
        s.cd = 0.00002;
        s.K = 0.006;
        s.cloth = {L, T, W, H};
        s.balldiameter = 390;
        s.ballradius = 195;
        s.cornerpocketdiameter = 1192;
        s.sidepocketdiameter = 894;
        const double r = s.ballradius;
        s.p1 = L + 1192.0 / 2 - r / 4;
        s.p2 = L + W / 2 - 894.0 / 2 + r / 4;
        s.p3 = L + W / 2 + 894.0 / 2 - r / 4;
        s.p4 = L + W - 1192.0 / 2 + r / 4;
        s.p5 = T + 1192.0 / 2 - r / 4;
        s.p6 = T + H - 1192.0 / 2 + r / 4;
        for (int n = 1; n <= 4; ++n) park(n);
    }

    // Takes ball n out of play the way a sunk object ball lies: far right, at rest.
    void park(int n) {
        BallRef b = ball(this->table(), n);
        b.x = b.xo = 2 * 15360;
        b.y = b.yo = -100 * n;
        b.s = b.d = b.spinx = b.spiny = b.spinz = 0;
        b.on = 0;
    }

    // Puts ball n on the table at (x, y) with a velocity and no spin.
    BallRef put(int n, double x, double y, double s = 0, double d = 0) {
        BallRef b = ball(this->table(), n);
        b.x = b.xo = x;
        b.y = b.yo = y;
        b.s = s;
        b.d = d;
        b.spinx = b.spiny = b.spinz = 0;
        b.on = 1;
        return b;
    }

    // The cushion lines, where a ball's centre meets each cushion.
    double top_line() const { return T + 195 + 20; }
    double right_line() const { return L + W - 20 - 195; }
    double bottom_line() const { return T + H - 20 - 195; }
    double left_line() const { return L + 195 + 20; }
    double mid_x() const { return L + W / 2; }
    double mid_y() const { return T + H / 2; }

    static constexpr double L = 614.4, T = 614.4, W = 14131.2, H = 7065.6;
    static constexpr double Pi = 3.14159265359;
};

using HandTable = Hand<RecordOnly>;

}  // namespace qm
