// The balls painted on the window's surface, the cue-ball picture, and the
// ball size read from the ball-size slider.
#pragma once

#include "state/colours.h"
#include "state/pool.h"

namespace qm {

// A ball is painted as its disc, 8 twips up and left of its centre, then its
// point of light `highlight` further up and left (whose fill stays the ball's).
void draw_ball_disc(Controls& ui, Sizes& sizes, double x, double y, const BallColours& c);
void draw_ball_light(Controls& ui, Sizes& sizes, double x, double y, const BallColours& c);
void draw_cueball(Controls& ui, Sizes& sizes, double x, double y);
void draw_redball(Controls& ui, Sizes& sizes, double x, double y);
void draw_eightball(Controls& ui, Sizes& sizes, double x, double y);
void erase_ball(Controls& ui, Sizes& sizes, Settings& settings, double x, double y);
void drawballs(Controls& ui, Sizes& sizes, TableState& table, Settings& settings);
// Every ball in play painted where it stands, the cue ball last: after SHOOT
// has hidden the pictures and the aiming line, no ball shows cut or gone
// until the first tick paints them again.
void paint_balls_in_play(Controls& ui, Sizes& sizes, TableState& table);
void choose_qball(Controls& ui, TableState& table);
// The cue-ball picture whose width is the ball diameter.
Image& current_qball(Controls& ui, TableState& table);
// The ball size from the ball-size slider's value: diameter, radius, the
// painted radius and the highlight's offset.
void derive_ball_size(Controls& ui, Sizes& sizes, TableState& table);
// The painted radius `ballskin` and the highlight's offset from the ball
// radius. A size change and a rack each have their own rule for the radius,
// a few twips apart; the later one holds.
enum class SkinRule { SizeChange, Rack };
void set_ball_skin(Sizes& sizes, TableState& table, SkinRule rule);

}  // namespace qm
