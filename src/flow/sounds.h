// The table's sounds: which sound each event of a tick makes and the cue's
// strike at each shot, how loud from the speed of the impact, and where from
// left to right; and which of them, or the bell, the player's choice plays.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "state/platform.h"
#include "state/settings.h"
#include "state/table_state.h"
#include "ui/tick_path.h"

namespace qm {

// Impact speeds in cloth widths per tick, so that a shot sounds the same on
// any screen: at `kSoundFloor` and below nothing sounds, from `kSoundFull` on
// the sound is at its loudest; between, the loudness follows the speed.
constexpr double kSoundFloor = 0.002;
constexpr double kSoundFull = 0.1;

// One event's sound and the moment of the tick's path it belongs to.
struct TickSound {
    std::size_t point = 0;
    Sound sound;
    bool operator==(const TickSound&) const = default;
};

// The sound of an impact of `speed` (twips per tick) at `x` (twips across the
// screen) as the player's settings have it heard: none below the floor or at
// volume 0; in the middle with mono.
std::optional<Sound> impact_sound(SoundKind kind, double speed, double x, const Cloth& cloth, const Settings& settings);
// The sounds of every event on a tick's path, in its order: two balls meeting
// where they touch, a cushion or a drop where the ball is.
std::vector<TickSound> tick_sounds(const TickPath& path, const Cloth& cloth, const Settings& settings);

// The sound of a shot, as the cue ball is struck: with "Beep" only the
// program's own shots ring the bell; with "Table sounds" every shot strikes.
void sound_shot(const Settings& settings, const TableState& table, bool self_play, Platform& platform);

}  // namespace qm
