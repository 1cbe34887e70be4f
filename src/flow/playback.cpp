// A record played back: the record's turns, its sizes changed where the
// player changed them while a shot rolled, and each rest compared with the
// recorded one; the status line under the table says how far it is.
#include "flow/playback.h"

#include <array>
#include <string>
#include <utility>

#include "state/ball.h"

namespace qm {
namespace {

// The aiming ticks a shot is shown before its SHOOT, as the program's own shot waits.
constexpr int kShownTicks = 10;
// A quarter speed: the rolling tick's interval four times as long.
constexpr int kQuarter = 4;

std::size_t shot_lines(const GameRecord& r) {
    std::size_t n = 0;
    for (const RecordEntry& e : r.entries) n += e.retry ? 0 : 1;
    return n;
}

// The replay's own bar on the bottom rail, shown while it plays.
std::array<Button*, 4> replay_bar(Controls& ui) {
    return {&ui.replay_pause, &ui.replay_slow, &ui.replay_tick, &ui.replay_next};
}

void set_trails(Controls& ui, Settings& settings, int trails) {
    settings.trails = trails;
    ui.Option1.set_selected(trails != 0);
    ui.Option2.set_selected(trails == 0);
}

// The recorded controls: the sizes and trails the panels gave the shot (a size
// change sets the shot up again, so it comes first), the cue ball where it was
// shot from, the sliders and the dot.
void set_controls(Controls& ui, TableState& table, ShotSetting& shot, Settings& settings, const ShotRecord& s) {
    ui.ball_maker.set_value(s.ball_size);
    ui.pocket_maker.set_value(s.pocket_size);
    set_trails(ui, settings, s.trails);
    table.b1x = table.xo1 = shot.aimed_x = s.balls[0].x;
    table.b1y = table.yo1 = shot.aimed_y = s.balls[0].y;
    for (Image* q : cue_pictures(ui)) q->move(table.b1x - q->width() / 2, table.b1y - q->height() / 2);
    ui.qline.set_value(s.play.direction);
    ui.strength.set_value(s.play.strength);
    ui.bluedot.move(s.play.dot_left, s.play.dot_top);
}

}  // namespace

void show_replay_status(Controls& ui, Playback& playback) {
    const Playback& b = playback;
    std::string text = "Replay: shot " + std::to_string(b.shots) + " of " + std::to_string(shot_lines(b.record));
    if (b.paused) text += b.rolling != 0 ? ", paused at tick " + std::to_string(b.rolled) : ", paused";
    if (b.quarter) text += ", at a quarter speed";
    if (!b.on) text = "End of the replay: " + std::to_string(b.shots) + " shots" + (b.end.empty() ? "" : "; " + b.end);
    if (!b.differs.empty()) text += " - " + b.differs;
    ui.replay_status.caption = text;
    ui.replay_status.move(ui.Table.left(), ui.Table.top() + ui.Table.height() + 60);
    ui.replay_status.show();
    ui.window.notify(ui.replay_status);
}

void start_playback(Controls& ui, Mode& mode, Settings& settings, Playback& playback, GameRecord r) {
    Playback& b = playback;
    b = Playback{};
    b.own_ball = ui.ball_maker.value();
    b.own_pocket = ui.pocket_maker.value();
    b.own_trails = settings.trails;
    b.on = true;
    const RecordHeader h = r.header;
    b.record = std::move(r);
    // As a player would set them before the first rack.
    ui.ball_maker.set_value(h.ball_size);
    ui.pocket_maker.set_value(h.pocket_size);
    set_trails(ui, settings, h.trails);
    mode.wannaplay = h.interactive ? 1 : 0;
    ui.replay_pause.caption = "Pause";
    ui.replay_slow.caption = "Quarter speed";
    for (Button* b : replay_bar(ui)) b->show();
    show_replay_status(ui, playback);
}

void resize_as_recorded(Controls& ui, const ShotRecord& s, std::uint64_t rolled) {
    // One change a row: a slider set to the value it has raises no change.
    for (const Resize& c : s.resized) {
        if (c.tick != rolled) continue;
        ui.ball_maker.set_value(c.ball_size);
        ui.pocket_maker.set_value(c.pocket_size);
    }
}

Turn playback_turn(Controls& ui, Timers& timers, TableState& table, ShotSetting& shot, Settings& settings, Playback& playback) {
    Playback& b = playback;
    if (b.next >= b.record.entries.size()) {
        end_playback(ui, timers, playback);
        return {};
    }
    const RecordEntry& e = b.record.entries[b.next];
    if (e.retry) {
        ++b.next;
        return {Turn::Kind::Retry};
    }
    if (++b.waited == 1) set_controls(ui, table, shot, settings, e.shot);
    if (b.waited > kShownTicks) return {Turn::Kind::Shoot, &e.shot};
    return {};
}

Turn playback_turn_at_once(Controls& ui, TableState& table, ShotSetting& shot, Settings& settings, Playback& playback) {
    Playback& b = playback;
    if (b.next >= b.record.entries.size() || b.record.entries[b.next].retry) return {};
    if (b.waited == 0) set_controls(ui, table, shot, settings, b.record.entries[b.next].shot);
    return {Turn::Kind::Shoot, &b.record.entries[b.next].shot};
}

void playback_shot_started(Controls& ui, Playback& playback) {
    Playback& b = playback;
    b.rolling = b.next + 1;
    b.rolled = 0;
    ++b.next;
    ++b.shots;
    b.waited = 0;
    show_replay_status(ui, playback);
}

void playback_tick(Controls& ui, Playback& playback) {
    Playback& b = playback;
    if (!b.on || b.rolling == 0) return;
    resize_as_recorded(ui, b.record.entries[b.rolling - 1].shot, b.rolled++);
}

void playback_rest(Controls& ui, Timers& timers, TableState& table, Score& score, Playback& playback) {
    Playback& b = playback;
    if (!b.on || b.rolling == 0) return;
    const ShotRecord& s = b.record.entries[b.rolling - 1].shot;
    b.rolling = 0;
    std::array<BallInput, 4> rest;
    for (int n = 1; n <= 4; ++n) rest[n - 1] = ball_input(table, n);
    if (b.differs.empty() && rest_hash(rest, score.shots) != s.hash) {
        b.differs = "shot " + std::to_string(s.number) + " came to rest elsewhere than recorded";
        if (b.record.header.physics != kPhysicsFingerprint) b.differs += " (recorded with other physics)";
    }
    show_replay_status(ui, playback);
    if (b.next >= b.record.entries.size()) end_playback(ui, timers, playback);
}

void end_playback(Controls& ui, Timers& timers, Playback& playback) {
    Playback& b = playback;
    if (!b.on) return;
    b.on = false;
    // The game goes on at its own pace, never held.
    if (b.quarter) timers.ballrolling.set_interval(timers.ballrolling.interval() / kQuarter);
    b.quarter = false;
    b.paused = false;
    for (Timer* t : {&timers.Gamestart, &timers.aimingque, &timers.ballrolling}) t->set_held(false);
    for (Button* bar : replay_bar(ui)) bar->hide();
    show_replay_status(ui, playback);
}

void replay_game_over(Score& score, Playback& playback) {
    Playback& b = playback;
    const std::string points = "a score of " + std::to_string(static_cast<long>(score.shots));
    if (score.done == 1)
        b.end = "won with " + points;
    else if (score.sd == 1)
        b.end = "lost with " + points + ": the cue ball dropped on the shot at the 8-ball";
    else
        b.end = "lost with " + points + ": the 8-ball dropped before the reds";
}

void pause_replay(Controls& ui, Timers& timers, Playback& playback, bool paused) {
    Playback& b = playback;
    if (!b.on || b.paused == paused) return;
    b.paused = paused;
    for (Timer* t : {&timers.Gamestart, &timers.aimingque, &timers.ballrolling}) t->set_held(paused);
    ui.replay_pause.caption = paused ? "Resume" : "Pause";
    ui.window.notify(ui.replay_pause);
    show_replay_status(ui, playback);
}

void quarter_speed(Controls& ui, Timers& timers, Playback& playback, bool quarter) {
    Playback& b = playback;
    if (!b.on || b.quarter == quarter) return;
    b.quarter = quarter;
    // The rolling tick comes four times as seldom; each tick's motion stays the same.
    const int now = timers.ballrolling.interval();
    timers.ballrolling.set_interval(quarter ? now * kQuarter : now / kQuarter);
    ui.replay_slow.caption = quarter ? "Full speed" : "Quarter speed";
    ui.window.notify(ui.replay_slow);
    show_replay_status(ui, playback);
}

}  // namespace qm
