// The arrow keys on the english dot and the cue ball. A step is a drop a
// little way off: it goes through the same handler, so the same refusals
// hold, and the limits that the aiming tick applies later hold at once, so
// that a held key never runs a picture off and back.
#include "flow/picture_keys.h"

#include <cmath>
#include <cstdio>

#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/shot_inputs.h"
#include "state/int16.h"

namespace qm {
namespace {

// A drop at (x, y), unless a control with a surface of its own, other than
// the picture itself, lies there: then the picture stays where it was.
void drop_at(Controls& ui, TableState& table, Image& image, double x, double y) {
    if (Control* c = ui.window.surface_control_at(x, y); c && c != &image) return;
    pool_drag_drop(ui, table, image, x, y);
}

std::string count(double v, const char* plus, const char* minus) {
    const int n = static_cast<int>(round_even(std::abs(v)));
    if (n == 0) return {};
    return std::to_string(n) + " " + (v > 0 ? plus : minus);
}

}  // namespace

void step_english_dot(Controls& ui, TableState& table, ShotSetting& shot, int dx, int dy, bool large) {
    Image& dot = ui.bluedot;
    if (!dot.visible() || !dot.draggable) return;
    const double step = ui.window.pixels(large ? 5 : 1);
    const double cx = ui.english.left() + ui.english.width() / 2;
    const double cy = ui.english.top() + ui.english.height() / 2;
    double side = dot.left() + dot.width() / 2 - cx + dx * step;
    double top = dot.top() + dot.height() / 2 - cy + dy * step;
    // Beyond the limit circle the dot is pulled back, as the aiming tick does.
    pull_onto_english_circle(shot.engmax, side, top);
    drop_at(ui, table, dot, cx + side, cy + top);
}

void step_cue_ball(Controls& ui, TableState& table, int dx, int dy, bool large) {
    Image& q = current_qball(ui, table);
    if (!q.visible() || !q.draggable) return;
    const double step = large ? table.balldiameter : ui.window.pixels(1);
    double x = q.left() + table.ballradius + dx * step;
    double y = q.top() + table.ballradius + dy * step;
    hand_limits(ui, table, x, y);
    drop_at(ui, table, q, x - table.ballradius + q.width() / 2, y - table.ballradius + q.height() / 2);
}

std::string english_dot_place(Controls& ui) {
    const double px = ui.window.pixels(1);
    const double side = (ui.bluedot.left() + ui.bluedot.width() / 2 - (ui.english.left() + ui.english.width() / 2)) / px;
    const double top = (ui.bluedot.top() + ui.bluedot.height() / 2 - (ui.english.top() + ui.english.height() / 2)) / px;
    const std::string across = count(side, "right", "left"), up = count(top, "below", "above");
    if (across.empty() && up.empty()) return "English dot: at centre";
    if (across.empty()) return "English dot: " + up + " centre";
    if (up.empty()) return "English dot: " + across + " of centre";
    return "English dot: " + across + ", " + up + " centre";
}

std::string table_place(Controls& ui, double x, double y) {
    const auto tenths = [](double share) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f%%", std::round(1000 * share) / 10 + 0.0);
        return std::string(text);
    };
    return tenths((x - ui.Table.left()) / ui.Table.width()) + " across, " + tenths((y - ui.Table.top()) / ui.Table.height()) +
           " down";
}

std::string cue_ball_place(Controls& ui, TableState& table) {
    // In hand the ball is where its picture stands; the aiming tick follows it there.
    const Image& q = current_qball(ui, table);
    const bool in_hand = q.visible();
    const double x = in_hand ? q.left() + q.width() / 2 : table.b1x;
    const double y = in_hand ? q.top() + q.height() / 2 : table.b1y;
    return "Cue ball: on the table, " + table_place(ui, x, y);
}

}  // namespace qm
