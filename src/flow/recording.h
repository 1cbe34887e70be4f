// The game record kept as the game is played: begun at each rack, a shot
// noted at SHOOT and completed once its balls rest and it was judged, a RETRY
// noted, and after every change the whole record handed to the platform with
// its outcome so far, so that a record on disc is always complete.
#pragma once

#include "physics/tick.h"
#include "state/pool.h"

namespace qm {

// A new game was racked: a new record begins (for self-play only when asked).
void record_rack(Pool& p);
// SHOOT (or the program's own shot): the balls and the controls before it.
void record_shoot(Pool& p);
// A tick of the rolling shot: the drop it reported, if any.
void record_tick(Pool& p, const TickEvents& events);
// The ball or pocket size changed: kept where it happened when a shot rolls.
void record_resize(Pool& p);
// All balls rest and `end_of_shot` judged the shot: its result; the record is kept.
void record_rest(Pool& p);
// RETRY took the last shot back.
void record_retry(Pool& p);

// The header a record of the current game starts with.
RecordHeader record_header(Pool& p);
// The messages the rules give the shot just judged, one a line; the praise
// of a win whether or not the About picture holds it back.
std::string shot_message(Pool& p);

}  // namespace qm
