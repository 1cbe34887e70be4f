// The simulation state that the table and physics procedures act on: the
// balls' fields under their own names, the physical constants, and the cloth,
// the cushion lines and the pocket mouths as numbers. No control, no platform.
#pragma once

#include "state/int16.h"

namespace qm {

// The cloth's rectangle in twips; the cushion lines lie 20 twips plus a ball
// radius inside it, and the pockets are centred on its corners and long-edge middles.
struct Cloth {
    double left = 0, top = 0, width = 0, height = 0;
};

struct TableState {
    // ---- Balls: 1 the cue ball, 2 and 3 the reds, 4 the 8-ball ----------
    double b1x = 0, b2x = 0, b3x = 0, b4x = 0;
    double b1y = 0, b2y = 0, b3y = 0, b4y = 0;
    double b1s = 0, b2s = 0, b3s = 0, b4s = 0;  // speed, twips per tick
    double b1d = 0, b2d = 0, b3d = 0, b4d = 0;  // direction, radians in -Pi .. Pi
    // Spin about the horizontal axes, as the velocity clean rolling would give.
    double b1spinx = 0, b2spinx = 0, b3spinx = 0, b4spinx = 0;
    double b1spiny = 0, b2spiny = 0, b3spiny = 0, b4spiny = 0;
    double b1spinz = 0, b2spinz = 0, b3spinz = 0, b4spinz = 0;  // side spin
    double ball1 = 0, ball2 = 0, ball3 = 0, ball4 = 0;  // 1 while on the table
    // Where each ball was last painted; for the cue ball also where the last aim was taken.
    double xo1 = 0, xo2 = 0, xo3 = 0, xo4 = 0;
    double yo1 = 0, yo2 = 0, yo3 = 0, yo4 = 0;

    // ---- Physical constants, set at start-up -----------------------------
    double Pi = 0;
    double slide_drag = 0;
    double rad_gyr = 0;
    double rolldrag = 0;
    double cd = 0;
    double K = 0;

    // ---- Cloth, balls and pockets ------------------------------------------
    Cloth cloth;  // set where the layout places the `Table` shape
    double balldiameter = 0, ballradius = 0;
    Int16 cornerpocketdiameter;
    Int16 sidepocketdiameter;
    double p1 = 0, p2 = 0, p3 = 0, p4 = 0;  // pocket mouth limits along the long cushions
    double p5 = 0, p6 = 0;                  // and along the short ones
};

// Whether every ball rests: a shot ends, and is judged, only then.
inline bool all_at_rest(const TableState& t) { return t.b1s == 0 && t.b2s == 0 && t.b3s == 0 && t.b4s == 0; }

}  // namespace qm
