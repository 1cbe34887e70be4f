// Racking a game and the buttons that start one, in either mode.
#pragma once

#include "state/pool.h"

namespace qm {

void gamestart_tick(Pool& p);
void play_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback);
void replay_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback);
void selfplay_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback);
void selfplaymode_click(Controls& ui, Timers& timers, Mode& mode, Playback& playback);
void restart_click(Controls& ui, Timers& timers, Playback& playback);

}  // namespace qm
