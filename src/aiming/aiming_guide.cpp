// Aiming: keeping the shot values in step with the controls, re-aiming when
// the cue ball was placed anew, drawing the aiming line and the object balls,
// and the program's own choice of target.
#include "aiming/aiming_guide.h"

#include <cmath>
#include <utility>

#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "state/ball.h"
#include "state/colours.h"
#include "table/limits.h"

namespace qm {
namespace {

// Both red discs first, then their lights, then the 8-ball, so a red lying
// over the other never hides the other's light.
void draw_object_balls(Controls& ui, Sizes& sizes, TableState& table) {
    if (table.ball2 == 1) draw_ball_disc(ui, sizes, table.b2x, table.b2y, kRedBall);
    if (table.ball3 == 1) draw_ball_disc(ui, sizes, table.b3x, table.b3y, kRedBall);
    if (table.ball2 == 1) draw_ball_light(ui, sizes, table.b2x, table.b2y, kRedBall);
    if (table.ball3 == 1) draw_ball_light(ui, sizes, table.b3x, table.b3y, kRedBall);
    if (table.ball4 == 1) {
        draw_ball_disc(ui, sizes, table.b4x, table.b4y, kEightBall);
        draw_ball_light(ui, sizes, table.b4x, table.b4y, kEightBall);
    }
}

}  // namespace

void follow_controls(Controls& ui, Sizes& sizes, TableState& table, ShotSetting& shot, Score& score, Platform& platform) {
    if (table.b1x != shot.aimed_x || table.b1y != shot.aimed_y) aim_at_target(ui, table, shot, score, platform);

    read_english(ui, table, shot);
    place_cue_stick(ui, sizes);
    ball_in_hand(ui, table);
    for (Image* q : cue_pictures(ui)) {
        double left = q->left(), top = q->top();
        table_limits(table, left, top, q->width());
        q->move(left, top);
    }
    read_sliders(ui, table);

    // The line starts 150 twips out from the cue ball and grows with the strength.
    const double c = std::cos(table.b1d), s = std::sin(table.b1d);
    ui.qstickpath.set_points(table.b1x + 150 * c, table.b1y + 150 * s, table.b1x + (150 + 14.5 * table.b1s) * c,
                            table.b1y + (150 + 14.5 * table.b1s) * s);

    draw_object_balls(ui, sizes, table);
}

void aim_at_target(Controls& ui, TableState& table, ShotSetting& shot, Score& score, Platform& platform) {
    // Red ball 2 while it is up, then red ball 3, then the 8-ball; the 8-ball
    // leads the rack, so it is the target of the break.
    if (table.ball2 == 1) {
        score.aim = 2;
    } else if (table.ball3 == 1) {
        score.aim = 3;
    } else if (table.ball4 == 1) {
        score.aim = 4;
    }
    if (score.break_ == 1) score.aim = 4;

    const double tx = score.aim == 2 ? table.b2x : score.aim == 3 ? table.b3x : table.b4x;
    const double ty = score.aim == 2 ? table.b2y : score.aim == 3 ? table.b3y : table.b4y;
    const double dx = tx - table.b1x;
    const double dy = ty - table.b1y;

    if (dx == 0) {
        if (dy > 0) ui.qline.set_value(static_cast<int>(round_even(5000 + 500 * table.Pi)));
        if (dy < 0) ui.qline.set_value(static_cast<int>(round_even(5000 - 500 * table.Pi)));
    } else {
        // A small random error of up to 70 units either way, likeliest near none.
        const double r1 = platform.rnd();
        const double r2 = platform.rnd();
        ui.qline.set_value(static_cast<int>(round_even(5000 + 1000 * std::atan(dy / dx) + 70 * (r1 - r2))));
        if (tx < table.b1x) ui.qline.set_value(static_cast<int>(round_even(ui.qline.value() + 1000 * table.Pi)));
    }

    shot.aimed_x = table.b1x;
    shot.aimed_y = table.b1y;
}

}  // namespace qm
