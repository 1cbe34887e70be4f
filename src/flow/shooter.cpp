// The three shooters' answers, each in its own case: the player's turn is
// always to wait for SHOOT, self-play counts its aiming ticks, and a record
// played back answers from the record (flow/playback).
#include "flow/shooter.h"

#include "flow/playback.h"

namespace qm {

// The aiming ticks the program's own shot waits, as a player would look.
constexpr int kSelfPlayAimingTicks = 10;

Shooter shooter_of(const Mode& mode, const Playback& playback) {
    if (playback.on) return Shooter::Record;
    return mode.interactive == 1 ? Shooter::Player : Shooter::SelfPlay;
}

Turn next_turn(Pool& p) {
    switch (shooter_of(p.mode, p.playback)) {
        case Shooter::Player: return {};
        case Shooter::SelfPlay:
            p.timers.countdown = p.timers.countdown + 1;
            if (p.timers.countdown > kSelfPlayAimingTicks) return {Turn::Kind::Shoot};
            return {};
        case Shooter::Record: return playback_turn(p);
    }
    return {};
}

Turn turn_at_once(Pool& p) {
    if (shooter_of(p.mode, p.playback) != Shooter::Record) return {};
    return playback_turn_at_once(p);
}

void shot_started(Pool& p) {
    if (shooter_of(p.mode, p.playback) == Shooter::Record) playback_shot_started(p);
}

void shot_rolls(Pool& p) {
    if (shooter_of(p.mode, p.playback) == Shooter::Record) playback_tick(p);
}

void shot_rests(Pool& p) {
    if (shooter_of(p.mode, p.playback) == Shooter::Record) playback_rest(p);
}

}  // namespace qm
