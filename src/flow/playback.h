// A game record played back in the window: the game's own flow racks, aims,
// shoots and rolls, with each recorded shot's controls and balls put in place
// before its SHOOT, so it looks as it looked. A key or a click steps on at
// once; a rack (Rack 'em Up Again, Self Play, PLAY AGAIN) ends the playback.
#pragma once

#include "record/game_record.h"
#include "state/pool.h"

namespace qm {

// Starts the playback of `r` in a window started for the record's screen:
// the record's sizes and trails and its mode, the player's own kept for Exit.
void start_playback(Pool& p, GameRecord r);
// The aiming tick of a playback: the next shot's controls set, then after a
// pause its SHOOT; a RETRY is played at its place.
void playback_aiming_tick(Pool& p);
// Before each tick of a played-back shot: the sizes changed at this tick of it.
void playback_tick(Pool& p);
// The shot just judged: its rest compared with the recorded one.
void playback_rest(Pool& p);
// A key or click: SHOOT at once, the rolling shot brought to rest at once, or
// the wait for the mouse ended.
void playback_step(Pool& p);
// A rack ends the playback; the game goes on as the game.
void end_playback(Pool& p);

}  // namespace qm
