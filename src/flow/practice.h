// The practice table: "Practice" racks a table of the player's own where no
// rule ends the game, no score counts and nothing is recorded or ranked, and
// "Leave practice" racks a game again. SHOOT keeps the position and the shot
// as set, and "Again" puts both back exactly, as often as the player likes.
#pragma once

#include "state/pool.h"

namespace qm {

// "Practice" and "Leave practice": the game or practice table ends
// and the other kind is racked, always the player's.
void practice_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback, PracticePosition& practice);
// "Again": whatever rolls or waits stops, every ball goes back where the kept
// position had it (a pocketed one back on the cloth, one taken off off it),
// and the direction, strength and english are set as they were.
void again_click(Pool& p);

}  // namespace qm
