// The arrow keys on the english dot and the cue ball. A step is a drop a
// little way off: it goes through the same handler, so the same refusals
// hold, and the limits that the aiming tick applies later hold at once, so
// that a held key never runs a picture off and back.
#include "flow/picture_keys.h"

#include <cmath>

#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/shot_inputs.h"
#include "state/int16.h"

namespace qm {
namespace {

// A drop at (x, y), unless a control with a surface of its own, other than
// the picture itself, lies there: then the picture stays where it was.
void drop_at(Pool& p, Image& image, double x, double y) {
    if (Control* c = p.ui.window.surface_control_at(x, y); c && c != &image) return;
    pool_drag_drop(p, image, x, y);
}

std::string count(double v, const char* plus, const char* minus) {
    const int n = static_cast<int>(round_even(std::abs(v)));
    if (n == 0) return {};
    return std::to_string(n) + " " + (v > 0 ? plus : minus);
}

}  // namespace

void step_english_dot(Pool& p, int dx, int dy, bool large) {
    Image& dot = p.ui.bluedot;
    if (!dot.visible() || !dot.draggable) return;
    const double step = p.ui.window.pixels(large ? 5 : 1);
    const double cx = p.ui.english.left() + p.ui.english.width() / 2;
    const double cy = p.ui.english.top() + p.ui.english.height() / 2;
    double side = dot.left() + dot.width() / 2 - cx + dx * step;
    double top = dot.top() + dot.height() / 2 - cy + dy * step;
    // Beyond the limit circle the dot is pulled back, as the aiming tick does.
    pull_onto_english_circle(p.shot.engmax, side, top);
    drop_at(p, dot, cx + side, cy + top);
}

void step_cue_ball(Pool& p, int dx, int dy, bool large) {
    Image& q = current_qball(p);
    if (!q.visible() || !q.draggable) return;
    const double step = large ? p.table.balldiameter : p.ui.window.pixels(1);
    double x = q.left() + p.table.ballradius + dx * step;
    double y = q.top() + p.table.ballradius + dy * step;
    hand_limits(p, x, y);
    drop_at(p, q, x - p.table.ballradius + q.width() / 2, y - p.table.ballradius + q.height() / 2);
}

std::string english_dot_place(Pool& p) {
    const double px = p.ui.window.pixels(1);
    const double side = (p.ui.bluedot.left() + p.ui.bluedot.width() / 2 - (p.ui.english.left() + p.ui.english.width() / 2)) / px;
    const double top = (p.ui.bluedot.top() + p.ui.bluedot.height() / 2 - (p.ui.english.top() + p.ui.english.height() / 2)) / px;
    const std::string across = count(side, "right", "left"), up = count(top, "below", "above");
    if (across.empty() && up.empty()) return "English dot: at centre";
    if (across.empty()) return "English dot: " + up + " centre";
    if (up.empty()) return "English dot: " + across + " of centre";
    return "English dot: " + across + ", " + up + " centre";
}

std::string cue_ball_place(Pool& p) {
    const Image& q = current_qball(p);
    const double x = q.left() + q.width() / 2, y = q.top() + q.height() / 2;
    const int across = static_cast<int>(round_even(100 * (x - p.ui.Table.left()) / p.ui.Table.width()));
    const int down = static_cast<int>(round_even(100 * (y - p.ui.Table.top()) / p.ui.Table.height()));
    return "Cue ball: " + std::to_string(across) + "% across, " + std::to_string(down) + "% down the table";
}

}  // namespace qm
