// Aiming a shot: keeps the shot in step with the controls, aims at the
// target, draws the aiming line and the object balls.
#pragma once

#include "state/pool.h"

namespace qm {

// The aiming timer's work on every tick: re-aims after the cue ball moved,
// reads the english dot, the cue ball in hand and the sliders, and draws the
// aiming line and the object balls.
void follow_controls(Controls& ui, Sizes& sizes, TableState& table, ShotSetting& shot, Score& score, Platform& platform);
void aim_at_target(Controls& ui, TableState& table, ShotSetting& shot, Score& score, Platform& platform);
// At SHOOT the painted cue ball takes the place of its picture: the first
// rolling tick erases it where the picture stood when the aim was last taken.
inline void mark_cue_ball_painted_where_aimed(TableState& table, const ShotSetting& shot) {
    table.xo1 = shot.aimed_x;
    table.yo1 = shot.aimed_y;
}

}  // namespace qm
