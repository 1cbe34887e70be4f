// The game record kept as the game is played: begun at each rack, a shot
// noted at SHOOT and completed once its balls rest and it was judged, a RETRY
// noted, and after every change the whole record handed to the platform with
// its outcome so far, so that a record on disc is always complete.
#pragma once

#include "physics/tick.h"
#include "state/pool.h"

namespace qm {

// A new game was racked: a new record begins (for self-play only when asked).
void record_rack(Controls& ui, Sizes& sizes, Mode& mode, Settings& settings, GameLog& log, Playback& playback);
// SHOOT (or the program's own shot): the balls and the controls before it.
void record_shoot(Controls& ui, TableState& table, Score& score, Settings& settings, GameLog& log);
// A tick of the rolling shot: the drop it reported, if any.
void record_tick(GameLog& log, const TickEvents& events);
// The ball or pocket size changed: kept where it happened when a shot rolls.
void record_resize(Controls& ui, GameLog& log);
// All balls rest and `end_of_shot` judged the shot: its result; the record is kept.
void record_rest(Controls& ui, TableState& table, Score& score, GameLog& log, Platform& platform);
// RETRY took the last shot back.
void record_retry(Score& score, GameLog& log, Platform& platform);

// The header a record of the current game starts with.
RecordHeader record_header(Controls& ui, Sizes& sizes, Mode& mode, Settings& settings);
// The messages the rules give the shot just judged, one a line; the praise
// of a win whether or not the About picture holds it back.
std::string shot_message(Controls& ui, Score& score);

}  // namespace qm
