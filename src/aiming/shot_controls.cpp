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
    if (d < -p.Pi) d = d + 2 * p.Pi;
    if (d > p.Pi) d = d - 2 * p.Pi;
    return d;
}

void hand_limits(Pool& p, double& x, double& y) {
    const double tl = p.Table.left(), tt = p.Table.top(), tw = p.Table.width(), th = p.Table.height();
    // The right-hand limit uses the largest picture, whatever the ball size.
    if (x > tl + tw - p.qball5.width() / 2 - 30) x = tl + tw - p.qball5.width() / 2 - 30;
    if (x < tl + p.ballradius + 30) x = tl + p.ballradius + 30;
    if (y > tt + th - p.ballradius - 30) y = tt + th - p.ballradius - 30;
    if (y < tt + p.ballradius + 30) y = tt + p.ballradius + 30;
}

namespace {

// The least room a cue ball centred at (x, y) leaves to the balls on the
// table: the smallest squared distance of the centres less the contact
// distance squared; negative when it lies closer than that to one.
double room_left(Pool& p, double x, double y) {
    const double reach = 1.1025 * (p.balldiameter * p.balldiameter);
    double least = std::numeric_limits<double>::infinity();
    for (int n = 2; n <= 4; ++n) {
        const double on = n == 2 ? p.ball2 : n == 3 ? p.ball3 : p.ball4;
        const double bx = n == 2 ? p.b2x : n == 3 ? p.b3x : p.b4x;
        const double by = n == 2 ? p.b2y : n == 3 ? p.b3y : p.b4y;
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
    const double reach = 1.05 * p.balldiameter;
    std::vector<double> behind, in_front;
    for (int n = 2; n <= 4; ++n) {
        const BallRef b = ball(p, n);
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
    const double cx = p.english.left() + p.english.width() / 2;
    const double cy = p.english.top() + p.english.height() / 2;
    p.sidespin = p.bluedot.left() + p.bluedot.width() / 2 - cx;
    p.topspin = p.bluedot.top() + p.bluedot.height() / 2 - cy;

    if (pull_onto_english_circle(p.engmax, p.sidespin, p.topspin))
        p.bluedot.move(cx + p.sidespin - p.bluedot.width() / 2, cy + p.topspin - p.bluedot.height() / 2);

    // Above the centre gives follow along the shot, below gives draw; right gives positive side spin.
    p.b1spinx = -p.K * p.topspin * p.b1s * std::cos(p.b1d);
    p.b1spiny = -p.K * p.topspin * p.b1s * std::sin(p.b1d);
    p.b1spinz = p.K * p.sidespin * p.b1s;
}

void place_cue_stick(Pool& p) {
    const double x = p.bluedot.left() + 95;
    const double y = p.bluedot.top() + 120;
    p.engstick1.set_points(x, y, x - 50, p.scy);
    p.engstick2.set_points(x, y, x + 50, p.scy);
}

void ball_in_hand(Pool& p) {
    const double own_x = p.b1x, own_y = p.b1y;
    choose_qball(p);
    // A cue ball resting near a cushion is pulled inside the limits, but
    // never onto or against another ball: there it stays where it rests.
    double x = p.b1x, y = p.b1y;
    hand_limits(p, x, y);
    if (cue_ball_place_free(p, x, y) || !cue_ball_place_free(p, p.b1x, p.b1y)) {
        // The picture may have been pulled 10 twips inside the cloth's edge
        // onto a ball; read from there, the ball keeps its own clear place.
        const bool keep_own = !cue_ball_place_free(p, x, y) && cue_ball_place_free(p, own_x, own_y);
        p.b1x = keep_own ? own_x : x;
        p.b1y = keep_own ? own_y : y;
    }

    for (Image* q : cue_pictures(p))
        q->move(p.b1x - p.ballradius, p.b1y - p.ballradius);
}

void read_sliders(Pool& p) {
    p.b1s = p.strength.value();
    p.b1d = direction_of(p, p.qline.value());
}

}  // namespace qm
