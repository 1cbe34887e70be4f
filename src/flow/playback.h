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
Turn playback_turn(Controls& ui, Timers& timers, TableState& table, ShotSetting& shot, Settings& settings, Playback& playback);
// The record's next shot at once (a key or a click), unless a RETRY is next.
Turn playback_turn_at_once(Controls& ui, TableState& table, ShotSetting& shot, Settings& settings, Playback& playback);
// The recorded shot was played: it rolls, and the status says which it is.
void playback_shot_started(Controls& ui, Playback& playback);
// Before each tick of a played-back shot: the sizes changed at this tick of it.
void playback_tick(Controls& ui, Playback& playback);
// The shot just judged: its rest compared with the recorded one.
void playback_rest(Controls& ui, Timers& timers, TableState& table, Score& score, Playback& playback);
// Sets the sizes that changed after `rolled` ticks of the shot, as the
// player's panels set them then.
void resize_as_recorded(Controls& ui, const ShotRecord& s, std::uint64_t rolled);

// The status line under the table: the shot played, paused or slowed, and at
// the end what the game came to; a screen reader hears each change.
void show_replay_status(Controls& ui, Playback& playback);
// A rack ends the playback; the game goes on as the game, at its own pace.
void end_playback(Controls& ui, Timers& timers, Playback& playback);
// The replayed game has ended: the end of the replay will say how, as the one message.
void replay_game_over(Score& score, Playback& playback);
// Pauses (holds every timer) or resumes the replay; the button and the status say which.
void pause_replay(Controls& ui, Timers& timers, Playback& playback, bool paused);
// The balls roll at a quarter of their speed, or at their own again.
void quarter_speed(Controls& ui, Timers& timers, Playback& playback, bool quarter);

}  // namespace qm
