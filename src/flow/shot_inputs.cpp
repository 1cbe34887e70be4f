// The handlers of the shot inputs: the sliders set the cue ball's direction
// and speed on every change, a drop moves the english dot or the cue ball in
// hand, and the other-red button swaps the target.
#include "flow/shot_inputs.h"

#include <cstdio>
#include <string>
#include <utility>

#include "aiming/aiming_guide.h"
#include "aiming/shot_controls.h"
#include "state/ball.h"

namespace qm {

void qline_change(Controls& ui, Timers& timers, TableState& table, bool committed) {
    table.b1d = direction_of(table, ui.qline.value());
    if (committed) timers.countdown = 0;
    show_figures(ui);
}

void strength_change(Controls& ui, Timers& timers, TableState& table, bool committed) {
    // The strength is the cue ball's speed while a shot is set up; a ball that
    // rests while the balls roll or a game-over wait counts is given none.
    if (!timers.ballrolling.enabled()) table.b1s = ui.strength.value();
    if (committed) timers.countdown = 0;
    show_figures(ui);
}

void show_figures(Controls& ui) {
    // The figures are the ones a screen reader reads from the sliders.
    const auto figure = [&ui](const ScrollBar& s, const char* format) {
        const SpokenValue* v = ui.window.spoken_value(s);
        if (!v) return std::string();
        char text[32];
        std::snprintf(text, sizeof text, format, v->value(s.value()) + 0.0);
        return std::string(text);
    };
    ui.direction_figure.set_caption(figure(ui.qline, "%.1f\u00b0"));
    ui.strength_figure.set_caption(figure(ui.strength, "%.0f%%"));
}

namespace {

bool is_cue_picture(Controls& ui, const Control& c) {
    for (const Image* q : cue_pictures(ui))
        if (&c == q) return true;
    return false;
}

}  // namespace

void pool_drag_drop(Controls& ui, TableState& table, Control& dragged, double x, double y) {
    // Only the english dot and the cue-ball pictures are ever dragged, and only while a shot is set up.
    if (&dragged != &ui.bluedot && !is_cue_picture(ui, dragged)) return;
    auto& image = static_cast<Image&>(dragged);
    if (!image.draggable) return;
    const double left = x - image.width() / 2, top = y - image.height() / 2;
    if (is_cue_picture(ui, dragged)) {
        // Where the aiming tick will put the cue ball: refused on top of another ball.
        double cx = left + table.ballradius, cy = top + table.ballradius;
        hand_limits(ui, table, cx, cy);
        if (!cue_ball_place_free(table, cx, cy)) return;
    }
    image.move(left, top);
}

void change_target_click(Controls& ui, TableState& table, ShotSetting& shot, Score& score, Platform& platform) {
    // The reds look alike: swapping their places makes the other one ball 2, the first target.
    std::swap(table.b2x, table.b3x);
    std::swap(table.b2y, table.b3y);
    aim_at_target(ui, table, shot, score, platform);
}

}  // namespace qm
