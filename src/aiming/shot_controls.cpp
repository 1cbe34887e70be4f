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

double direction_of(TableState& table, int qline_value) {
    // 5000 points straight right; one unit turns the shot by a thousandth of a radian.
    double d = 0.001 * (qline_value - 5000);
    if (d < -table.Pi) d = d + 2 * table.Pi;
    if (d > table.Pi) d = d - 2 * table.Pi;
    return d;
}

void hand_limits(Controls& ui, TableState& table, double& x, double& y) {
    const double tl = ui.Table.left(), tt = ui.Table.top(), tw = ui.Table.width(), th = ui.Table.height();
    // The right-hand limit uses the largest picture, whatever the ball size.
    if (x > tl + tw - ui.qball5.width() / 2 - 30) x = tl + tw - ui.qball5.width() / 2 - 30;
    if (x < tl + table.ballradius + 30) x = tl + table.ballradius + 30;
    if (y > tt + th - table.ballradius - 30) y = tt + th - table.ballradius - 30;
    if (y < tt + table.ballradius + 30) y = tt + table.ballradius + 30;
}

namespace {

// The least room a cue ball centred at (x, y) leaves to the balls on the
// table: the smallest squared distance of the centres less the contact
// distance squared; negative when it lies closer than that to one.
double room_left(TableState& table, double x, double y) {
    const double reach = 1.1025 * (table.balldiameter * table.balldiameter);
    double least = std::numeric_limits<double>::infinity();
    for (int n = 2; n <= 4; ++n) {
        const double on = n == 2 ? table.ball2 : n == 3 ? table.ball3 : table.ball4;
        const double bx = n == 2 ? table.b2x : n == 3 ? table.b3x : table.b4x;
        const double by = n == 2 ? table.b2y : n == 3 ? table.b3y : table.b4y;
        if (on == 1) least = std::min(least, (x - bx) * (x - bx) + (y - by) * (y - by) - reach);
    }
    return least;
}

// Whether the cue ball may stand at (x, y) once put back: on the cloth where
// the ball in hand may go, and clear of every ball, not even touching one.
bool spot_clear(Controls& ui, TableState& table, double x, double y) {
    double hx = x, hy = y;
    hand_limits(ui, table, hx, hy);
    return hx == x && hy == y && room_left(table, x, y) > 0;
}

}  // namespace

bool cue_ball_place_free(TableState& table, double x, double y) { return room_left(table, x, y) >= 0; }

void clear_cue_ball_spot(Controls& ui, TableState& table, double& x, double& y) {
    if (room_left(table, x, y) > 0) return;
    // The places where the axis leaves a ball's reach, a twip beyond it: the
    // nearest clear place lies at one of them.
    const double reach = 1.05 * table.balldiameter;
    std::vector<double> behind, in_front;
    for (int n = 2; n <= 4; ++n) {
        const BallRef b = ball(table, n);
        const double dy = b.y - y;
        if (b.on != 1 || std::abs(dy) >= reach) continue;
        const double half = std::sqrt(reach * reach - dy * dy) + 1;
        for (const double at : {b.x - half, b.x + half}) (at < x ? behind : in_front).push_back(at);
    }
    std::sort(behind.begin(), behind.end(), std::greater<>());
    std::sort(in_front.begin(), in_front.end());
    for (const auto* side : {&behind, &in_front})
        for (const double at : *side)
            if (spot_clear(ui, table, at, y)) {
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

void read_english(Controls& ui, TableState& table, ShotSetting& shot) {
    const double cx = ui.english.left() + ui.english.width() / 2;
    const double cy = ui.english.top() + ui.english.height() / 2;
    shot.sidespin = ui.bluedot.left() + ui.bluedot.width() / 2 - cx;
    shot.topspin = ui.bluedot.top() + ui.bluedot.height() / 2 - cy;

    if (pull_onto_english_circle(shot.engmax, shot.sidespin, shot.topspin))
        ui.bluedot.move(cx + shot.sidespin - ui.bluedot.width() / 2, cy + shot.topspin - ui.bluedot.height() / 2);

    // Above the centre gives follow along the shot, below gives draw; right gives positive side spin.
    table.b1spinx = -table.K * shot.topspin * table.b1s * std::cos(table.b1d);
    table.b1spiny = -table.K * shot.topspin * table.b1s * std::sin(table.b1d);
    table.b1spinz = table.K * shot.sidespin * table.b1s;
}

void place_cue_stick(Controls& ui, Sizes& sizes) {
    const double x = ui.bluedot.left() + 95;
    const double y = ui.bluedot.top() + 120;
    ui.engstick1.set_points(x, y, x - 50, sizes.scy);
    ui.engstick2.set_points(x, y, x + 50, sizes.scy);
}

void ball_in_hand(Controls& ui, TableState& table) {
    const double own_x = table.b1x, own_y = table.b1y;
    choose_qball(ui, table);
    // A cue ball resting near a cushion is pulled inside the limits, but
    // never onto or against another ball: there it stays where it rests.
    double x = table.b1x, y = table.b1y;
    hand_limits(ui, table, x, y);
    if (cue_ball_place_free(table, x, y) || !cue_ball_place_free(table, table.b1x, table.b1y)) {
        // The picture may have been pulled 10 twips inside the cloth's edge
        // onto a ball; read from there, the ball keeps its own clear place.
        const bool keep_own = !cue_ball_place_free(table, x, y) && cue_ball_place_free(table, own_x, own_y);
        table.b1x = keep_own ? own_x : x;
        table.b1y = keep_own ? own_y : y;
    }

    for (Image* q : cue_pictures(ui))
        q->move(table.b1x - table.ballradius, table.b1y - table.ballradius);
}

void read_sliders(Controls& ui, TableState& table) {
    table.b1s = ui.strength.value();
    table.b1d = direction_of(table, ui.qline.value());
}

}  // namespace qm
