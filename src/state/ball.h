// One ball's fields bundled by reference, for the places where a loop over
// the four balls reads better than four copies of the same lines.
#pragma once

#include "record/ball_json.h"
#include "state/table_state.h"

namespace qm {

struct BallRef {
    double &x, &y, &s, &d;
    double &spinx, &spiny, &spinz;
    double &on;      // ball1 .. ball4
    double &xo, &yo; // last painted place
};

// Ball 1 is the cue ball, 2 and 3 the reds, 4 the 8-ball.
inline BallRef ball(TableState& p, int n) {
    switch (n) {
        case 1: return {p.b1x, p.b1y, p.b1s, p.b1d, p.b1spinx, p.b1spiny, p.b1spinz, p.ball1, p.xo1, p.yo1};
        case 2: return {p.b2x, p.b2y, p.b2s, p.b2d, p.b2spinx, p.b2spiny, p.b2spinz, p.ball2, p.xo2, p.yo2};
        case 3: return {p.b3x, p.b3y, p.b3s, p.b3d, p.b3spinx, p.b3spiny, p.b3spinz, p.ball3, p.xo3, p.yo3};
        default: return {p.b4x, p.b4y, p.b4s, p.b4d, p.b4spinx, p.b4spiny, p.b4spinz, p.ball4, p.xo4, p.yo4};
    }
}

// Ball `n`'s fields as the simulation reads them.
inline BallInput ball_input(TableState& p, int n) {
    const BallRef b = ball(p, n);
    return {b.x, b.y, b.s, b.d, b.spinx, b.spiny, b.spinz, b.on};
}

// Sets ball `n` to the given one; it was last painted where it stands.
inline void place_ball(TableState& p, int n, const BallInput& in) {
    BallRef b = ball(p, n);
    b.x = b.xo = in.x;
    b.y = b.yo = in.y;
    b.s = in.s;
    b.d = in.d;
    b.spinx = in.spinx;
    b.spiny = in.spiny;
    b.spinz = in.spinz;
    b.on = in.on;
}

}  // namespace qm
