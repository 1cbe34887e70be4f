// What a practice table keeps: the position and the shot as set at SHOOT,
// which "Again" puts back; and whether a rack is a practice table at all.
#pragma once

#include "state/pool.h"

namespace qm {

// "Practice" or, on a practice table, "Leave practice" in its place; a rack that is not the
// player's own game (self-play, a record played back) ends the practice.
void rack_practice(Controls& ui, Mode& mode, Playback& playback, PracticePosition& practice);
// At SHOOT on a practice table: the balls where they stand and the shot as set.
void keep_position(Controls& ui, TableState& table, PracticePosition& practice);

}  // namespace qm
