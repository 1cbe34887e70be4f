// Painting the balls on the window's surface and erasing them with the cloth
// colour (leaving a dark ring when trails are on), the cue-ball picture that
// matches the ball size, and the ball size read from the ball-size slider.
#include "aiming/drawing.h"

#include <cmath>

#include "state/ball.h"
#include "state/colours.h"

namespace qm {
void draw_ball_disc(Pool& p, double x, double y, const BallColours& c) {
    p.window.set_fill(c.fill);
    p.window.circle(x - 8, y - 8, p.ballskin, c.outline);
}

void draw_ball_light(Pool& p, double x, double y, const BallColours& c) {
    p.window.set_fill(c.fill);
    const double hx = x - 8 - p.highlight, hy = y - 8 - p.highlight;
    p.window.circle(hx, hy, 16, c.light);
    p.window.circle(hx, hy, 8, c.light);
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
    p.window.set_fill(kCloth);
    p.window.circle(x - 8, y - 8, p.ballskin, p.trails == 1 ? kTrail : kCloth);
}

void drawballs(Pool& p) {
    // The cue ball last, so that it shows over the others.
    struct Step {
        double &x, &y, &xo, &yo, &on;
        void (*paint)(Pool&, double, double);
    };
    const Step steps[] = {{p.b2x, p.b2y, p.xo2, p.yo2, p.ball2, draw_redball},
                          {p.b3x, p.b3y, p.xo3, p.yo3, p.ball3, draw_redball},
                          {p.b4x, p.b4y, p.xo4, p.yo4, p.ball4, draw_eightball},
                          {p.b1x, p.b1y, p.xo1, p.yo1, p.ball1, draw_cueball}};
    for (const Step& s : steps) {
        if (s.x != s.xo || s.y != s.yo) erase_ball(p, s.xo, s.yo);
        if (s.on == 1) s.paint(p, s.x, s.y);
    }
}

void choose_qball(Pool& p) {
    const auto pictures = cue_pictures(p);
    for (int i = 4; i >= 0; --i) {
        const Image& q = *pictures[i];
        if (q.width() == p.balldiameter) {
            p.b1x = q.left() + p.ballradius;
            p.b1y = q.top() + p.ballradius;
            return;
        }
    }
}

Image& current_qball(Pool& p) {
    // Before a size has been derived no width matches; the nearest picture stands in.
    const auto pictures = cue_pictures(p);
    Image* best = pictures[0];
    for (Image* q : pictures) {
        if (q->width() == p.balldiameter) return *q;
        if (std::abs(q->width() - p.balldiameter) < std::abs(best->width() - p.balldiameter)) best = q;
    }
    return *best;
}

void derive_ball_size(Pool& p) {
    const double v = p.ball_maker.value();
    const double m = p.ball_maker.min();
    const auto pictures = cue_pictures(p);
    double w[5];
    for (int i = 0; i < 5; ++i) w[i] = pictures[i]->width();
    const double span = w[4] - w[0];
    // Five bands of the slider's range, each later test overriding the earlier ones.
    double d = w[4];
    if (v - m < 0.875 * span) d = w[3];
    if (v - m < 0.625 * span) d = w[2];
    if (v - m < 0.375 * span) d = w[1];
    if (v - m < 0.125 * span) d = w[0];
    p.balldiameter = d;
    p.ballradius = d / 2;
    set_ball_skin(p, SkinRule::SizeChange);
}

void set_ball_skin(Pool& p, SkinRule rule) {
    p.ballskin = rule == SkinRule::SizeChange ? std::floor(0.95 * p.ballradius)
                                              : std::floor(p.ballradius - 0.001 * p.scx);
    p.highlight = std::floor(p.ballradius / 3);
}

}  // namespace qm
