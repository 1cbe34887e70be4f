// The score of the game being played and the verdict on it: the shots the
// player is charged with, the target ball, and how the game has ended. The
// rules that read these are written here once.
#pragma once

namespace qm {

struct Score {
    double shots = 0;      // shots played plus one per cue ball dropped
    double penalties = 0;  // of `shots`, the cue balls dropped
    double break_ = 0;     // shot set-ups since the rack (`break` is a C++ keyword)
    double aim = 0;        // target ball: 2 or 3 a red, 4 the 8-ball; 1 right after a rack
    double done = 0;       // 1: won, every ball but the cue ball down
    double rf = 0;         // 1: the 8-ball went down while a red was on the table
    double sd = 0;         // 1: the cue ball was lost on the shot at the 8-ball
};

// Whether the game has ended, won or lost.
inline bool game_over(const Score& s) { return s.done == 1 || s.rf == 1 || s.sd == 1; }

// How the game came out, as records and the simulator name it. Sudden death
// wins over the 8-ball too early: both can hold after a self-play break.
inline const char* outcome(const Score& s) {
    if (s.done == 1) return "won";
    if (s.sd == 1) return "suddendeath";
    if (s.rf == 1) return "redfirst";
    return "unfinished";
}

// Who plays: the mode a button asked for, and the mode of the current game.
// A practice table is the player's, with no rules, no score and no record.
struct Mode {
    double wannaplay = 0;    // asked for: 1 the player, 0 self-play
    double interactive = 0;  // latched at each rack: 1 the player's game, 0 self-play
    bool practice = false;   // the table is a practice table, from "Practice" until it is left
};

}  // namespace qm
