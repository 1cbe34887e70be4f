// Who plays the next shot: the player, the program's self-play, or a record
// played back. The shot cycle asks at every aiming tick what the shooter does
// now (a Turn) and tells it when its shot starts, rolls on a tick and rests;
// a new kind of shooter is a new case here, not a hook in the ticks.
#pragma once

#include "flow/turn.h"
#include "state/pool.h"

namespace qm {

enum class Shooter { Player, SelfPlay, Record, Practice };

// The player shoots with SHOOT; self-play when its game is not the player's;
// a record played back whatever the mode of the game it replays. On a
// practice table the player shoots with SHOOT too, and no rule or record follows.
Shooter shooter_of(const Mode& mode, const Playback& playback);

// The aiming tick's question. The player never shoots from a tick; self-play
// shoots after ten ticks of aiming; a record shows its shot's controls, then
// shoots it, or takes the last shot back where the record has a RETRY.
Turn next_turn(Pool& p);
// A key or a click while a record plays: its next shot at once.
Turn turn_at_once(Controls& ui, TableState& table, ShotSetting& shot, Mode& mode, Settings& settings, Playback& playback);

// The player clicked SHOOT with the balls and the shot as set: a practice
// table keeps them for "Again".
void shoot_clicked(Controls& ui, TableState& table, Mode& mode, Playback& playback, PracticePosition& practice);
// The shooter hears that its shot started to roll, that it rolls on for
// another tick (before the tick), and that its balls rest and it was judged.
void shot_started(Controls& ui, Mode& mode, Playback& playback);
void shot_rolls(Controls& ui, Mode& mode, Playback& playback);
void shot_rests(Controls& ui, Timers& timers, TableState& table, Score& score, Mode& mode, Playback& playback);

}  // namespace qm
