// A record played back: the record's turns, its sizes changed where the
// player changed them while a shot rolled, and each rest compared with the
// recorded one; the status line under the table says how far it is.
#include "flow/playback.h"

#include <string>
#include <utility>

#include "state/ball.h"

namespace qm {
namespace {

// The aiming ticks a shot is shown before its SHOOT, as the program's own shot waits.
constexpr int kShownTicks = 10;

std::size_t shot_lines(const GameRecord& r) {
    std::size_t n = 0;
    for (const RecordEntry& e : r.entries) n += e.retry ? 0 : 1;
    return n;
}

void show_status(Pool& p) {
    const Playback& b = p.playback;
    std::string text = "Replay: shot " + std::to_string(b.shots) + " of " + std::to_string(shot_lines(b.record));
    if (!b.on) text = "End of the replay: " + std::to_string(b.shots) + " shots";
    if (!b.differs.empty()) text += " - " + b.differs;
    p.ui.replay_status.caption = text;
    p.ui.replay_status.move(p.ui.Table.left(), p.ui.Table.top() + p.ui.Table.height() + 60);
    p.ui.replay_status.show();
    p.ui.window.notify(p.ui.replay_status);
}

void set_trails(Pool& p, int trails) {
    p.settings.trails = trails;
    p.ui.Option1.set_selected(trails != 0);
    p.ui.Option2.set_selected(trails == 0);
}

// The recorded controls: the sizes and trails the panels gave the shot (a size
// change sets the shot up again, so it comes first), the cue ball where it was
// shot from, the sliders and the dot.
void set_controls(Pool& p, const ShotRecord& s) {
    p.ui.ball_maker.set_value(s.ball_size);
    p.ui.pocket_maker.set_value(s.pocket_size);
    set_trails(p, s.trails);
    p.table.b1x = p.table.xo1 = p.shot.aimed_x = s.balls[0].x;
    p.table.b1y = p.table.yo1 = p.shot.aimed_y = s.balls[0].y;
    for (Image* q : cue_pictures(p.ui)) q->move(p.table.b1x - q->width() / 2, p.table.b1y - q->height() / 2);
    p.ui.qline.set_value(s.play.direction);
    p.ui.strength.set_value(s.play.strength);
    p.ui.bluedot.move(s.play.dot_left, s.play.dot_top);
}

}  // namespace

void start_playback(Pool& p, GameRecord r) {
    Playback& b = p.playback;
    b = Playback{};
    b.own_ball = p.ui.ball_maker.value();
    b.own_pocket = p.ui.pocket_maker.value();
    b.own_trails = p.settings.trails;
    b.on = true;
    const RecordHeader h = r.header;
    b.record = std::move(r);
    // As a player would set them before the first rack.
    p.ui.ball_maker.set_value(h.ball_size);
    p.ui.pocket_maker.set_value(h.pocket_size);
    set_trails(p, h.trails);
    p.mode.wannaplay = h.interactive ? 1 : 0;
    show_status(p);
}

void resize_as_recorded(Pool& p, const ShotRecord& s, std::uint64_t rolled) {
    // One change a row: a slider set to the value it has raises no change.
    for (const Resize& c : s.resized) {
        if (c.tick != rolled) continue;
        p.ui.ball_maker.set_value(c.ball_size);
        p.ui.pocket_maker.set_value(c.pocket_size);
    }
}

Turn playback_turn(Pool& p) {
    Playback& b = p.playback;
    if (b.next >= b.record.entries.size()) {
        end_playback(p);
        return {};
    }
    const RecordEntry& e = b.record.entries[b.next];
    if (e.retry) {
        ++b.next;
        return {Turn::Kind::Retry};
    }
    if (++b.waited == 1) set_controls(p, e.shot);
    if (b.waited > kShownTicks) return {Turn::Kind::Shoot, &e.shot};
    return {};
}

Turn playback_turn_at_once(Pool& p) {
    Playback& b = p.playback;
    if (b.next >= b.record.entries.size() || b.record.entries[b.next].retry) return {};
    if (b.waited == 0) set_controls(p, b.record.entries[b.next].shot);
    return {Turn::Kind::Shoot, &b.record.entries[b.next].shot};
}

void playback_shot_started(Pool& p) {
    Playback& b = p.playback;
    b.rolling = b.next + 1;
    b.rolled = 0;
    ++b.next;
    ++b.shots;
    b.waited = 0;
    show_status(p);
}

void playback_tick(Pool& p) {
    Playback& b = p.playback;
    if (!b.on || b.rolling == 0) return;
    resize_as_recorded(p, b.record.entries[b.rolling - 1].shot, b.rolled++);
}

void playback_rest(Pool& p) {
    Playback& b = p.playback;
    if (!b.on || b.rolling == 0) return;
    const ShotRecord& s = b.record.entries[b.rolling - 1].shot;
    b.rolling = 0;
    std::array<BallInput, 4> rest;
    for (int n = 1; n <= 4; ++n) rest[n - 1] = ball_input(p.table, n);
    if (b.differs.empty() && rest_hash(rest, p.score.shots) != s.hash) {
        b.differs = "shot " + std::to_string(s.number) + " came to rest elsewhere than recorded";
        if (b.record.header.physics != kPhysicsFingerprint) b.differs += " (recorded with other physics)";
    }
    show_status(p);
    if (b.next >= b.record.entries.size()) end_playback(p);
}

void end_playback(Pool& p) {
    Playback& b = p.playback;
    if (!b.on) return;
    b.on = false;
    show_status(p);
}

}  // namespace qm
