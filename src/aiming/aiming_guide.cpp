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
    if (p.ball2 == 1) draw_ball_disc(p, p.b2x, p.b2y, kRedBall);
    if (p.ball3 == 1) draw_ball_disc(p, p.b3x, p.b3y, kRedBall);
    if (p.ball2 == 1) draw_ball_light(p, p.b2x, p.b2y, kRedBall);
    if (p.ball3 == 1) draw_ball_light(p, p.b3x, p.b3y, kRedBall);
    if (p.ball4 == 1) {
        draw_ball_disc(p, p.b4x, p.b4y, kEightBall);
        draw_ball_light(p, p.b4x, p.b4y, kEightBall);
    }
}

}  // namespace

void follow_controls(Pool& p) {
    if (p.b1x != p.xo1 || p.b1y != p.yo1) aim_at_target(p);

    read_english(p);
    place_cue_stick(p);
    ball_in_hand(p);
    for (Image* q : cue_pictures(p)) {
        double left = q->left(), top = q->top();
        table_limits(p, left, top, q->width());
        q->move(left, top);
    }
    read_sliders(p);

    // The line starts 150 twips out from the cue ball and grows with the strength.
    const double c = std::cos(p.b1d), s = std::sin(p.b1d);
    p.qstickpath.set_points(p.b1x + 150 * c, p.b1y + 150 * s, p.b1x + (150 + 14.5 * p.b1s) * c,
                            p.b1y + (150 + 14.5 * p.b1s) * s);

    draw_object_balls(p);
}

void aim_at_target(Pool& p) {
    // Red ball 2 while it is up, then red ball 3, then the 8-ball; the 8-ball
    // leads the rack, so it is the target of the break.
    if (p.ball2 == 1) {
        p.aim = 2;
    } else if (p.ball3 == 1) {
        p.aim = 3;
    } else if (p.ball4 == 1) {
        p.aim = 4;
    }
    if (p.break_ == 1) p.aim = 4;

    const double tx = p.aim == 2 ? p.b2x : p.aim == 3 ? p.b3x : p.b4x;
    const double ty = p.aim == 2 ? p.b2y : p.aim == 3 ? p.b3y : p.b4y;
    const double dx = tx - p.b1x;
    const double dy = ty - p.b1y;

    if (dx == 0) {
        if (dy > 0) p.qline.set_value(static_cast<int>(round_even(5000 + 500 * p.Pi)));
        if (dy < 0) p.qline.set_value(static_cast<int>(round_even(5000 - 500 * p.Pi)));
    } else {
        // A small random error of up to 70 units either way, likeliest near none.
        const double r1 = p.platform.rnd();
        const double r2 = p.platform.rnd();
        p.qline.set_value(static_cast<int>(round_even(5000 + 1000 * std::atan(dy / dx) + 70 * (r1 - r2))));
        if (tx < p.b1x) p.qline.set_value(static_cast<int>(round_even(p.qline.value() + 1000 * p.Pi)));
    }

    p.xo1 = p.b1x;
    p.yo1 = p.b1y;
}

}  // namespace qm
