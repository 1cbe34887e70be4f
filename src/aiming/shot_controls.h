// The player's shot inputs: direction and strength sliders, the english dot,
// and the cue ball in hand.
#pragma once

#include "state/pool.h"

namespace qm {

// Holds a cue-ball centre inside the cloth, as the ball in hand does.
void hand_limits(Controls& ui, TableState& table, double& x, double& y);
// Whether a cue ball centred at (x, y) keeps the contact distance from every ball on the table.
bool cue_ball_place_free(TableState& table, double x, double y);
// Moves a cue ball put back on its spot (x, y) off any ball it would lie on
// or touch: to the nearest place on the table's long axis through the spot
// that is clear of every ball by more than the contact distance (a twip more)
// and where the ball in hand may stand, behind the spot (towards the left
// cushion) first, then in front. A clear spot stays as it is.
void clear_cue_ball_spot(Controls& ui, TableState& table, double& x, double& y);
// A dot beyond the limit circle is pulled back along its ray onto it; true when it was.
bool pull_onto_english_circle(double engmax, double& side, double& top);
// Steps of the aiming tick, in the order it runs them.
void read_english(Controls& ui, TableState& table, ShotSetting& shot);
void place_cue_stick(Controls& ui, Sizes& sizes);
void ball_in_hand(Controls& ui, TableState& table);
void read_sliders(Controls& ui, TableState& table);
// Direction in radians from a direction-slider value.
double direction_of(TableState& table, int qline_value);

}  // namespace qm
