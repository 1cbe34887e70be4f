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
void draw_object_balls(Pool& p) {
    if (p.table.ball2 == 1) draw_ball_disc(p, p.table.b2x, p.table.b2y, kRedBall);
    if (p.table.ball3 == 1) draw_ball_disc(p, p.table.b3x, p.table.b3y, kRedBall);
    if (p.table.ball2 == 1) draw_ball_light(p, p.table.b2x, p.table.b2y, kRedBall);
    if (p.table.ball3 == 1) draw_ball_light(p, p.table.b3x, p.table.b3y, kRedBall);
    if (p.table.ball4 == 1) {
        draw_ball_disc(p, p.table.b4x, p.table.b4y, kEightBall);
        draw_ball_light(p, p.table.b4x, p.table.b4y, kEightBall);
    }
}

}  // namespace

void follow_controls(Pool& p) {
    if (p.table.b1x != p.shot.aimed_x || p.table.b1y != p.shot.aimed_y) aim_at_target(p);

    read_english(p);
    place_cue_stick(p);
    ball_in_hand(p);
    for (Image* q : cue_pictures(p.ui)) {
        double left = q->left(), top = q->top();
        table_limits(p.table, left, top, q->width());
        q->move(left, top);
    }
    read_sliders(p);

    // The line starts 150 twips out from the cue ball and grows with the strength.
    const double c = std::cos(p.table.b1d), s = std::sin(p.table.b1d);
    p.ui.qstickpath.set_points(p.table.b1x + 150 * c, p.table.b1y + 150 * s, p.table.b1x + (150 + 14.5 * p.table.b1s) * c,
                            p.table.b1y + (150 + 14.5 * p.table.b1s) * s);

    draw_object_balls(p);
}

void aim_at_target(Pool& p) {
    // Red ball 2 while it is up, then red ball 3, then the 8-ball; the 8-ball
    // leads the rack, so it is the target of the break.
    if (p.table.ball2 == 1) {
        p.score.aim = 2;
    } else if (p.table.ball3 == 1) {
        p.score.aim = 3;
    } else if (p.table.ball4 == 1) {
        p.score.aim = 4;
    }
    if (p.score.break_ == 1) p.score.aim = 4;

    const double tx = p.score.aim == 2 ? p.table.b2x : p.score.aim == 3 ? p.table.b3x : p.table.b4x;
    const double ty = p.score.aim == 2 ? p.table.b2y : p.score.aim == 3 ? p.table.b3y : p.table.b4y;
    const double dx = tx - p.table.b1x;
    const double dy = ty - p.table.b1y;

    if (dx == 0) {
        if (dy > 0) p.ui.qline.set_value(static_cast<int>(round_even(5000 + 500 * p.table.Pi)));
        if (dy < 0) p.ui.qline.set_value(static_cast<int>(round_even(5000 - 500 * p.table.Pi)));
    } else {
        // A small random error of up to 70 units either way, likeliest near none.
        const double r1 = p.platform.rnd();
        const double r2 = p.platform.rnd();
        p.ui.qline.set_value(static_cast<int>(round_even(5000 + 1000 * std::atan(dy / dx) + 70 * (r1 - r2))));
        if (tx < p.table.b1x) p.ui.qline.set_value(static_cast<int>(round_even(p.ui.qline.value() + 1000 * p.table.Pi)));
    }

    p.shot.aimed_x = p.table.b1x;
    p.shot.aimed_y = p.table.b1y;
}

}  // namespace qm
