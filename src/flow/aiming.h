// The aiming handlers: the aiming timer's tick, which asks the shooter for its
// turn and plays it, a record's step on and its keys, and the ball-size slider's change, which sets the shot or
// the rack up again with balls of the new size.
#pragma once

#include "flow/turn.h"
#include "state/pool.h"

namespace qm {

void aimingque_tick(Pool& p);
// Plays a shooter's turn: nothing, the last shot taken back, or the shot
// played as the game's mode plays it (SHOOT, or the program's own shot), from
// the recorded start when the turn carries one.
void play_turn(Pool& p, const Turn& turn);
// On to the next shot of a record played back (a key, a click, "Next shot"):
// the shot shown played at once, or the rolling shot brought to rest and the
// next one set up.
void step_on(Pool& p);
// One tick of a played-back game, which pauses it: the balls roll a tick on,
// or the shot shown waits a tick more.
void replay_one_tick(Pool& p);
// A key while a record plays: P pauses and resumes, Q a quarter speed and
// back, T one tick; any other key goes on to the next shot.
void replay_key(Pool& p, char key);
void ball_maker_change(Pool& p);
// The pocket-size slider's change: the pockets at the new size, and the balls painted again.
void pocket_maker_change(Pool& p);
// The balls painted again where they rest (the mouse wait, a game over), after
// a size change repainted the table under them.
void redraw_resting_balls(Controls& ui, Timers& timers, Sizes& sizes, TableState& table, Score& score, Settings& settings);

}  // namespace qm
