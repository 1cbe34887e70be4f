// A game record played back in the window: the record is the shooter of the
// game's own flow (flow/shooter), which racks, aims, shoots and rolls. Each
// recorded shot's controls are shown before its SHOOT and its start is put in
// place, so it looks as it looked; a rack ends the playback.
#pragma once

#include <cstdint>

#include "flow/turn.h"
#include "record/game_record.h"
#include "state/pool.h"

namespace qm {

// Starts the playback of `r` in a window started for the record's screen:
// the record's sizes and trails and its mode, the player's own kept for Exit.
void start_playback(Controls& ui, Mode& mode, Settings& settings, Playback& playback, GameRecord r);
// The record's turn at an aiming tick: the next shot's controls set, then
// after a pause its SHOOT; a RETRY at its place; the end of the record.
Turn playback_turn(Controls& ui, TableState& table, ShotSetting& shot, Settings& settings, Playback& playback);
// The record's next shot at once (a key or a click), unless a RETRY is next.
Turn playback_turn_at_once(Controls& ui, TableState& table, ShotSetting& shot, Settings& settings, Playback& playback);
// The recorded shot was played: it rolls, and the status says which it is.
void playback_shot_started(Controls& ui, Playback& playback);
// Before each tick of a played-back shot: the sizes changed at this tick of it.
void playback_tick(Controls& ui, Playback& playback);
// The shot just judged: its rest compared with the recorded one.
void playback_rest(Controls& ui, TableState& table, Score& score, Playback& playback);
// Sets the sizes that changed after `rolled` ticks of the shot, as the
// player's panels set them then.
void resize_as_recorded(Controls& ui, const ShotRecord& s, std::uint64_t rolled);

// A rack ends the playback; the game goes on as the game.
void end_playback(Controls& ui, Playback& playback);

}  // namespace qm
