// A shooter's answer at an aiming tick: wait, shoot, or take the last shot
// back; for a record's shot, the start it must have.
#pragma once

#include "record/game_record.h"

namespace qm {

// What the shooter does at an aiming tick.
struct Turn {
    enum class Kind { Wait, Shoot, Retry };
    Kind kind = Kind::Wait;
    // A record's shot starts exactly as recorded: its balls, where the cue ball
    // was last painted, the score and the target after its SHOOT.
    const ShotRecord* recorded = nullptr;
};

}  // namespace qm
