// The game window `pool`: the game's records side by side, each with one job:
// the window's controls and timers, the sizes, the simulation record, the shot
// being set, the score and mode, the preferences, the retry snapshot, the game
// log, a record played back, the best games panel and the practice position. Procedures take the records they use.
#pragma once

#include "record/game_record.h"
#include "state/best_view.h"
#include "state/controls.h"
#include "state/platform.h"
#include "state/practice_position.h"
#include "state/retry_snapshot.h"
#include "state/score.h"
#include "state/settings.h"
#include "state/shot_setting.h"
#include "state/sizes.h"
#include "state/table_state.h"
#include "state/timers.h"

namespace qm {

struct Pool {
    Pool(Platform& platform, Screen screen);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    Platform& platform;
    Sizes sizes;
    Controls ui;
    Timers timers{ui.window};
    TableState table;
    ShotSetting shot;
    Score score;
    Mode mode;
    Settings settings;
    RetrySnapshot retry;
    GameLog log;
    Playback playback;
    BestView best;  // the best games panel's contents
    PracticePosition practice;  // what "Again" puts back
};

}  // namespace qm
