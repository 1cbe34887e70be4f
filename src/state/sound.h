// The sounds the game asks the machine to play: the player's choice of them,
// and one table sound as it is to be heard, its kind, loudness and pan.
#pragma once

namespace qm {

// What the game sounds like: the bell at each ball contact and self-play
// shot, a sound for every hit on the table, or nothing.
enum class SoundChoice { beep = 0, table = 1, off = 2 };

// The table's sounds: the cue striking the cue ball, two balls meeting, a
// ball meeting a cushion, a ball dropping into a pocket.
enum class SoundKind { cue, ball, cushion, pocket };

struct Sound {
    SoundKind kind = SoundKind::ball;
    double loudness = 0;  // above 0 .. 1, the player's volume included
    double pan = 0;       // -1 all left, 0 the middle, 1 all right
    bool operator==(const Sound&) const = default;
};

}  // namespace qm
