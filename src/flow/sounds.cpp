/*
 * Turns a tick's contacts and the cue's stroke into sounds that grow louder with speed and pan
 * with the place across the cloth. Both tick_sounds and sound_shot leave it to impact_sound
 * whether anything is heard; the first returns a list, the second plays at once.
 */
#include "flow/sounds.h"

#include <algorithm>

namespace qm {

std::optional<Sound> impact_sound(SoundKind kind, double speed, double x, const Cloth& cloth, const Settings& settings) {
    if (cloth.width <= 0) return std::nullopt;
    const double pace = speed / cloth.width;
    // Half of kSoundFull at volume 50 gives 0.5 * 50 / 100 = 0.25.
    const double loudness = std::min(1.0, pace / kSoundFull) * std::clamp(settings.volume, 0, 100) / 100.0;
    // Written as a negated test so that a NaN pace is silent too.
    if (!(pace > kSoundFloor) || loudness <= 0) return std::nullopt;
    // The cloth's left edge gives -1, its middle 0, its right edge 1.
    const double pan = settings.mono ? 0.0 : std::clamp(2 * (x - cloth.left) / cloth.width - 1, -1.0, 1.0);
    return Sound{kind, loudness, pan};
}

std::vector<TickSound> tick_sounds(const TickPath& path, const Cloth& cloth, const Settings& settings) {
    std::vector<TickSound> out;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        const PathPoint& m = path.points[i];
        if (m.hit == Hit::none || m.ball < 1 || m.ball > 4) continue;
        double x = m.at.x[m.ball - 1];
        SoundKind kind = m.hit == Hit::pocket ? SoundKind::pocket : SoundKind::cushion;
        if (m.hit == Hit::balls) {
            if (m.other < 1 || m.other > 4) continue;
            // Two balls sound from midway between their centres.
            x = (x + m.at.x[m.other - 1]) / 2;
            kind = SoundKind::ball;
        }
        // The index ties the sound to its path point, since silent points are left out.
        if (const std::optional<Sound> s = impact_sound(kind, m.speed, x, cloth, settings)) out.push_back({i, *s});
    }
    return out;
}

void sound_shot(const Settings& settings, const TableState& table, bool self_play, Platform& platform) {
    switch (settings.sound) {
        case SoundChoice::beep:
            if (self_play) platform.beep();
            break;
        case SoundChoice::table:
            if (const std::optional<Sound> s = impact_sound(SoundKind::cue, table.b1s, table.b1x, table.cloth, settings))
                platform.play({*s});
            break;
        case SoundChoice::off: break;
    }
}

}  // namespace qm
