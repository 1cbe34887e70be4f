// Painting the balls on the window's surface and erasing them with the cloth
// colour (leaving a dark ring when trails are on), the cue-ball picture that
// matches the ball size, and the ball size read from the ball-size slider.
#include "aiming/drawing.h"

#include <cmath>

#include "state/ball.h"
#include "state/colours.h"

namespace qm {
// The fill is set first because the circle is painted with whatever fill the window holds.
// erase_ball uses the same 8-twip shift and `ballskin` radius, so change them together or rims
// stay behind.
void draw_ball_disc(Controls& ui, Sizes& sizes, double x, double y, const BallColours& c) {
    ui.window.set_fill(c.fill);
    ui.window.circle(x - 8, y - 8, sizes.ballskin, c.outline);
}

// With a highlight of 56, a ball at x = 1000 gets its light centred at 1000 - 8 - 56 = 936.
void draw_ball_light(Controls& ui, Sizes& sizes, double x, double y, const BallColours& c) {
    ui.window.set_fill(c.fill);
    const double hx = x - 8 - sizes.highlight, hy = y - 8 - sizes.highlight;
    ui.window.circle(hx, hy, 16, c.light);
    ui.window.circle(hx, hy, 8, c.light);
}

namespace {

void paint_ball(Controls& ui, Sizes& sizes, double x, double y, const BallColours& c) {
    draw_ball_disc(ui, sizes, x, y, c);
    draw_ball_light(ui, sizes, x, y, c);
}

}  // namespace

void draw_cueball(Controls& ui, Sizes& sizes, double x, double y) { paint_ball(ui, sizes, x, y, kCueBall); }

void draw_redball(Controls& ui, Sizes& sizes, double x, double y) { paint_ball(ui, sizes, x, y, kRedBall); }

void draw_eightball(Controls& ui, Sizes& sizes, double x, double y) { paint_ball(ui, sizes, x, y, kEightBall); }

// Covers the disc with one of the same size, so it must run before `ballskin` changes. With trails
// on, only the outline differs from the cloth.
void erase_ball(Controls& ui, Sizes& sizes, Settings& settings, double x, double y) {
    ui.window.set_fill(kCloth);
    ui.window.circle(x - 8, y - 8, sizes.ballskin, settings.trails == 1 ? kTrail : kCloth);
}

void drawballs(Controls& ui, Sizes& sizes, TableState& table, Settings& settings) {
    // The cue ball last, so that it shows over the others.
    struct Step {
        int n;
        // References into the table, so each step reads the current values.
        double &x, &y, &xo, &yo, &on;
        void (*paint)(Controls&, Sizes&, double, double);
    };
    const Step steps[] = {{2, table.b2x, table.b2y, table.xo2, table.yo2, table.ball2, draw_redball},
                          {3, table.b3x, table.b3y, table.xo3, table.yo3, table.ball3, draw_redball},
                          {4, table.b4x, table.b4y, table.xo4, table.yo4, table.ball4, draw_eightball},
                          {1, table.b1x, table.b1y, table.xo1, table.yo1, table.ball1, draw_cueball}};
    for (const Step& s : steps) {
        // A ball that has not moved is painted over without erasing. The old place is only read
        // here; updating it is left to the callers.
        if (s.x != s.xo || s.y != s.yo) erase_ball(ui, sizes, settings, s.xo, s.yo);
        // The ball number is set around the painting alone and put back to 0, so the next ball's
        // erase does not run under it.
        ui.window.set_ball(s.n);
        if (s.on == 1) s.paint(ui, sizes, s.x, s.y);
        ui.window.set_ball(0);
    }
}

// Unlike drawballs, this erases nothing and sets no ball number.
void paint_balls_in_play(Controls& ui, Sizes& sizes, TableState& table) {
    if (table.ball2 == 1) draw_redball(ui, sizes, table.b2x, table.b2y);
    if (table.ball3 == 1) draw_redball(ui, sizes, table.b3x, table.b3y);
    if (table.ball4 == 1) draw_eightball(ui, sizes, table.b4x, table.b4y);
    if (table.ball1 == 1) draw_cueball(ui, sizes, table.b1x, table.b1y);
}

// Takes the cue ball's centre from the picture as wide as the ball. Exact comparison works because
// derive_ball_size copies the diameter from a picture's width; with no match the centre stays
// unchanged.
void choose_qball(Controls& ui, TableState& table) {
    const auto pictures = cue_pictures(ui);
    for (int i = 4; i >= 0; --i) {
        const Image& q = *pictures[i];
        if (q.width() == table.balldiameter) {
            table.b1x = q.left() + table.ballradius;
            table.b1y = q.top() + table.ballradius;
            return;
        }
    }
}

Image& current_qball(Controls& ui, TableState& table) {
    // Before a size has been derived no width matches; the nearest picture stands in.
    const auto pictures = cue_pictures(ui);
    Image* best = pictures[0];
    for (Image* q : pictures) {
        if (q->width() == table.balldiameter) return *q;
        // Strictly nearer, so on a tie the earlier picture is kept.
        if (std::abs(q->width() - table.balldiameter) < std::abs(best->width() - table.balldiameter)) best = q;
    }
    return *best;
}

void derive_ball_size(Controls& ui, Sizes& sizes, TableState& table) {
    const double v = ui.ball_maker.value();
    const double m = ui.ball_maker.min();
    const auto pictures = cue_pictures(ui);
    double w[5];
    for (int i = 0; i < 5; ++i) w[i] = pictures[i]->width();
    // The bands are scaled by the spread of the picture widths, not by the slider's maximum.
    // Widths from 300 to 380 give a span of 80 and limits at 70, 50, 30 and 10; a slider 40 above
    // its minimum passes the first two tests and ends at w[2].
    const double span = w[4] - w[0];
    // Five bands of the slider's range, each later test overriding the earlier ones.
    double d = w[4];
    if (v - m < 0.875 * span) d = w[3];
    if (v - m < 0.625 * span) d = w[2];
    if (v - m < 0.375 * span) d = w[1];
    if (v - m < 0.125 * span) d = w[0];
    table.balldiameter = d;
    table.ballradius = d / 2;
    // Comes last because it reads the radius just set.
    set_ball_skin(sizes, table, SkinRule::SizeChange);
}

void set_ball_skin(Sizes& sizes, TableState& table, SkinRule rule) {
    // For a radius of 170, a size change gives floor(161.5) = 161; a rack with `scx` at 15000
    // gives 170 - 15 = 155.
    sizes.ballskin = rule == SkinRule::SizeChange ? std::floor(0.95 * table.ballradius)
                                              : std::floor(table.ballradius - 0.001 * sizes.scx);
    sizes.highlight = std::floor(table.ballradius / 3);
}

}  // namespace qm
