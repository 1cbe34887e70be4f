// Painting the balls on the window's surface and erasing them with the cloth
// colour (leaving a dark ring when trails are on), the cue-ball picture that
// matches the ball size, and the ball size read from the ball-size slider.
#include "aiming/drawing.h"

#include <cmath>

#include "state/ball.h"
#include "state/colours.h"

namespace qm {
void draw_ball_disc(Pool& p, double x, double y, const BallColours& c) {
    p.ui.window.set_fill(c.fill);
    p.ui.window.circle(x - 8, y - 8, p.sizes.ballskin, c.outline);
}

void draw_ball_light(Pool& p, double x, double y, const BallColours& c) {
    p.ui.window.set_fill(c.fill);
    const double hx = x - 8 - p.sizes.highlight, hy = y - 8 - p.sizes.highlight;
    p.ui.window.circle(hx, hy, 16, c.light);
    p.ui.window.circle(hx, hy, 8, c.light);
}

namespace {

void paint_ball(Pool& p, double x, double y, const BallColours& c) {
    draw_ball_disc(p, x, y, c);
    draw_ball_light(p, x, y, c);
}

}  // namespace

void draw_cueball(Pool& p, double x, double y) { paint_ball(p, x, y, kCueBall); }

void draw_redball(Pool& p, double x, double y) { paint_ball(p, x, y, kRedBall); }

void draw_eightball(Pool& p, double x, double y) { paint_ball(p, x, y, kEightBall); }

void erase_ball(Pool& p, double x, double y) {
    p.ui.window.set_fill(kCloth);
    p.ui.window.circle(x - 8, y - 8, p.sizes.ballskin, p.settings.trails == 1 ? kTrail : kCloth);
}

void drawballs(Pool& p) {
    // The cue ball last, so that it shows over the others.
    struct Step {
        double &x, &y, &xo, &yo, &on;
        void (*paint)(Pool&, double, double);
    };
    const Step steps[] = {{p.table.b2x, p.table.b2y, p.table.xo2, p.table.yo2, p.table.ball2, draw_redball},
                          {p.table.b3x, p.table.b3y, p.table.xo3, p.table.yo3, p.table.ball3, draw_redball},
                          {p.table.b4x, p.table.b4y, p.table.xo4, p.table.yo4, p.table.ball4, draw_eightball},
                          {p.table.b1x, p.table.b1y, p.table.xo1, p.table.yo1, p.table.ball1, draw_cueball}};
    for (const Step& s : steps) {
        if (s.x != s.xo || s.y != s.yo) erase_ball(p, s.xo, s.yo);
        if (s.on == 1) s.paint(p, s.x, s.y);
    }
}

void choose_qball(Pool& p) {
    const auto pictures = cue_pictures(p.ui);
    for (int i = 4; i >= 0; --i) {
        const Image& q = *pictures[i];
        if (q.width() == p.table.balldiameter) {
            p.table.b1x = q.left() + p.table.ballradius;
            p.table.b1y = q.top() + p.table.ballradius;
            return;
        }
    }
}

Image& current_qball(Pool& p) {
    // Before a size has been derived no width matches; the nearest picture stands in.
    const auto pictures = cue_pictures(p.ui);
    Image* best = pictures[0];
    for (Image* q : pictures) {
        if (q->width() == p.table.balldiameter) return *q;
        if (std::abs(q->width() - p.table.balldiameter) < std::abs(best->width() - p.table.balldiameter)) best = q;
    }
    return *best;
}

void derive_ball_size(Pool& p) {
    const double v = p.ui.ball_maker.value();
    const double m = p.ui.ball_maker.min();
    const auto pictures = cue_pictures(p.ui);
    double w[5];
    for (int i = 0; i < 5; ++i) w[i] = pictures[i]->width();
    const double span = w[4] - w[0];
    // Five bands of the slider's range, each later test overriding the earlier ones.
    double d = w[4];
    if (v - m < 0.875 * span) d = w[3];
    if (v - m < 0.625 * span) d = w[2];
    if (v - m < 0.375 * span) d = w[1];
    if (v - m < 0.125 * span) d = w[0];
    p.table.balldiameter = d;
    p.table.ballradius = d / 2;
    set_ball_skin(p, SkinRule::SizeChange);
}

void set_ball_skin(Pool& p, SkinRule rule) {
    p.sizes.ballskin = rule == SkinRule::SizeChange ? std::floor(0.95 * p.table.ballradius)
                                              : std::floor(p.table.ballradius - 0.001 * p.sizes.scx);
    p.sizes.highlight = std::floor(p.table.ballradius / 3);
}

}  // namespace qm
