// The keyboard's way to move the english dot and the cue ball in hand: the
// arrow keys step them, with the limits and refusals of a drag, and each
// says where it stands for a screen reader.
#pragma once

#include <string>

#include "state/pool.h"

namespace qm {

// Moves the english dot by (dx, dy) steps of one pixel, or of five with
// `large`, held inside its limit circle. Nothing happens while the dot cannot
// be dragged, or where a drop would be refused.
void step_english_dot(Controls& ui, TableState& table, ShotSetting& shot, int dx, int dy, bool large);
// Moves the cue-ball picture by (dx, dy) steps of one pixel, or of one ball
// diameter with `large`, held on the cloth. A step that would leave the cue
// ball within the contact distance of a ball on the table is refused, as is
// one while the picture cannot be dragged.
void step_cue_ball(Controls& ui, TableState& table, int dx, int dy, bool large);

// Where the dot stands, in pixels from the circle's centre:
// "English dot: 2 right, 1 above centre".
std::string english_dot_place(Controls& ui);
// A place on the cloth in tenths of a percent of its width and height:
// "25.3% across, 50.0% down".
std::string table_place(Controls& ui, double x, double y);
// Where the cue ball stands, its picture's place while it is in hand:
// "Cue ball: on the table, 25.3% across, 50.0% down".
std::string cue_ball_place(Controls& ui, TableState& table);

}  // namespace qm
