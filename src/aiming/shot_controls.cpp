// The player's shot inputs as the aiming tick reads them: the english dot, the
// cue stick, the ball in hand and the sliders, in the order it runs them, and
// the limits and the free place a cue ball in hand must keep.
#include "aiming/shot_controls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "aiming/drawing.h"
#include "state/ball.h"

namespace qm {

double direction_of(Pool& p, int qline_value) {
    // 5000 points straight right; one unit turns the shot by a thousandth of a radian.
    double d = 0.001 * (qline_value - 5000);
    if (d < -p.table.Pi) d = d + 2 * p.table.Pi;
    if (d > p.table.Pi) d = d - 2 * p.table.Pi;
    return d;
}

void hand_limits(Pool& p, double& x, double& y) {
    const double tl = p.ui.Table.left(), tt = p.ui.Table.top(), tw = p.ui.Table.width(), th = p.ui.Table.height();
    // The right-hand limit uses the largest picture, whatever the ball size.
    if (x > tl + tw - p.ui.qball5.width() / 2 - 30) x = tl + tw - p.ui.qball5.width() / 2 - 30;
    if (x < tl + p.table.ballradius + 30) x = tl + p.table.ballradius + 30;
    if (y > tt + th - p.table.ballradius - 30) y = tt + th - p.table.ballradius - 30;
    if (y < tt + p.table.ballradius + 30) y = tt + p.table.ballradius + 30;
}

namespace {

// The least room a cue ball centred at (x, y) leaves to the balls on the
// table: the smallest squared distance of the centres less the contact
// distance squared; negative when it lies closer than that to one.
double room_left(Pool& p, double x, double y) {
    const double reach = 1.1025 * (p.table.balldiameter * p.table.balldiameter);
    double least = std::numeric_limits<double>::infinity();
    for (int n = 2; n <= 4; ++n) {
        const double on = n == 2 ? p.table.ball2 : n == 3 ? p.table.ball3 : p.table.ball4;
        const double bx = n == 2 ? p.table.b2x : n == 3 ? p.table.b3x : p.table.b4x;
        const double by = n == 2 ? p.table.b2y : n == 3 ? p.table.b3y : p.table.b4y;
        if (on == 1) least = std::min(least, (x - bx) * (x - bx) + (y - by) * (y - by) - reach);
    }
    return least;
}

// Whether the cue ball may stand at (x, y) once put back: on the cloth where
// the ball in hand may go, and clear of every ball, not even touching one.
bool spot_clear(Pool& p, double x, double y) {
    double hx = x, hy = y;
    hand_limits(p, hx, hy);
    return hx == x && hy == y && room_left(p, x, y) > 0;
}

}  // namespace

bool cue_ball_place_free(Pool& p, double x, double y) { return room_left(p, x, y) >= 0; }

void clear_cue_ball_spot(Pool& p, double& x, double& y) {
    if (room_left(p, x, y) > 0) return;
    // The places where the axis leaves a ball's reach, a twip beyond it: the
    // nearest clear place lies at one of them.
    const double reach = 1.05 * p.table.balldiameter;
    std::vector<double> behind, in_front;
    for (int n = 2; n <= 4; ++n) {
        const BallRef b = ball(p.table, n);
        const double dy = b.y - y;
        if (b.on != 1 || std::abs(dy) >= reach) continue;
        const double half = std::sqrt(reach * reach - dy * dy) + 1;
        for (const double at : {b.x - half, b.x + half}) (at < x ? behind : in_front).push_back(at);
    }
    std::sort(behind.begin(), behind.end(), std::greater<>());
    std::sort(in_front.begin(), in_front.end());
    for (const auto* side : {&behind, &in_front})
        for (const double at : *side)
            if (spot_clear(p, at, y)) {
                x = at;
                return;
            }
}

bool pull_onto_english_circle(double engmax, double& side, double& top) {
    const double d = std::sqrt(top * top + side * side);
    if (d <= engmax) return false;
    side = side * engmax / d;
    top = top * engmax / d;
    return true;
}

void read_english(Pool& p) {
    const double cx = p.ui.english.left() + p.ui.english.width() / 2;
    const double cy = p.ui.english.top() + p.ui.english.height() / 2;
    p.shot.sidespin = p.ui.bluedot.left() + p.ui.bluedot.width() / 2 - cx;
    p.shot.topspin = p.ui.bluedot.top() + p.ui.bluedot.height() / 2 - cy;

    if (pull_onto_english_circle(p.shot.engmax, p.shot.sidespin, p.shot.topspin))
        p.ui.bluedot.move(cx + p.shot.sidespin - p.ui.bluedot.width() / 2, cy + p.shot.topspin - p.ui.bluedot.height() / 2);

    // Above the centre gives follow along the shot, below gives draw; right gives positive side spin.
    p.table.b1spinx = -p.table.K * p.shot.topspin * p.table.b1s * std::cos(p.table.b1d);
    p.table.b1spiny = -p.table.K * p.shot.topspin * p.table.b1s * std::sin(p.table.b1d);
    p.table.b1spinz = p.table.K * p.shot.sidespin * p.table.b1s;
}

void place_cue_stick(Pool& p) {
    const double x = p.ui.bluedot.left() + 95;
    const double y = p.ui.bluedot.top() + 120;
    p.ui.engstick1.set_points(x, y, x - 50, p.sizes.scy);
    p.ui.engstick2.set_points(x, y, x + 50, p.sizes.scy);
}

void ball_in_hand(Pool& p) {
    const double own_x = p.table.b1x, own_y = p.table.b1y;
    choose_qball(p);
    // A cue ball resting near a cushion is pulled inside the limits, but
    // never onto or against another ball: there it stays where it rests.
    double x = p.table.b1x, y = p.table.b1y;
    hand_limits(p, x, y);
    if (cue_ball_place_free(p, x, y) || !cue_ball_place_free(p, p.table.b1x, p.table.b1y)) {
        // The picture may have been pulled 10 twips inside the cloth's edge
        // onto a ball; read from there, the ball keeps its own clear place.
        const bool keep_own = !cue_ball_place_free(p, x, y) && cue_ball_place_free(p, own_x, own_y);
        p.table.b1x = keep_own ? own_x : x;
        p.table.b1y = keep_own ? own_y : y;
    }

    for (Image* q : cue_pictures(p.ui))
        q->move(p.table.b1x - p.table.ballradius, p.table.b1y - p.table.ballradius);
}

void read_sliders(Pool& p) {
    p.table.b1s = p.ui.strength.value();
    p.table.b1d = direction_of(p, p.ui.qline.value());
}

}  // namespace qm
