// The shooters' answers, each in its own case: the player's turn, on a game
// or a practice table, is always to wait for SHOOT, self-play counts its aiming ticks, and a record
// played back answers from the record (flow/playback).
#include "flow/shooter.h"

#include "flow/playback.h"
#include "flow/practice_position.h"

namespace qm {

// The aiming ticks the program's own shot waits, as a player would look.
constexpr int kSelfPlayAimingTicks = 10;

Shooter shooter_of(const Mode& mode, const Playback& playback) {
    if (playback.on) return Shooter::Record;
    if (mode.practice) return Shooter::Practice;
    return mode.interactive == 1 ? Shooter::Player : Shooter::SelfPlay;
}

Turn next_turn(Pool& p) {
    switch (shooter_of(p.mode, p.playback)) {
        case Shooter::Player:
        case Shooter::Practice: return {};
        case Shooter::SelfPlay:
            p.timers.countdown = p.timers.countdown + 1;
            if (p.timers.countdown > kSelfPlayAimingTicks) return {Turn::Kind::Shoot};
            return {};
        case Shooter::Record: return playback_turn(p.ui, p.timers, p.table, p.shot, p.settings, p.playback);
    }
    return {};
}

Turn turn_at_once(Controls& ui, TableState& table, ShotSetting& shot, Mode& mode, Settings& settings, Playback& playback) {
    if (shooter_of(mode, playback) != Shooter::Record) return {};
    return playback_turn_at_once(ui, table, shot, settings, playback);
}

void shoot_clicked(Controls& ui, TableState& table, Mode& mode, Playback& playback, PracticePosition& practice) {
    if (shooter_of(mode, playback) == Shooter::Practice) keep_position(ui, table, practice);
}

void shot_started(Controls& ui, Mode& mode, Playback& playback) {
    if (shooter_of(mode, playback) == Shooter::Record) playback_shot_started(ui, playback);
}

void shot_rolls(Controls& ui, Mode& mode, Playback& playback) {
    if (shooter_of(mode, playback) == Shooter::Record) playback_tick(ui, playback);
}

void shot_rests(Controls& ui, Timers& timers, TableState& table, Score& score, Mode& mode, Playback& playback) {
    if (shooter_of(mode, playback) == Shooter::Record) playback_rest(ui, timers, table, score, playback);
}

}  // namespace qm
