/*
 * Plays recorded shots again on headless tables and measures the outcome against the record. A
 * RecordTable is a started game held before its first rack; check_on_table builds them to test a
 * record's sizes and ball positions, and play_recorded_shot builds a new one for each call, so
 * nothing carries over from one shot to the next. first_difference and result_json both take the
 * ShotResult it returns. Numbers are compared bit by bit, so a shot agrees only when the
 * simulation repeats exactly.
 */
#include "flow/record_play.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "flow/ballrolling.h"
#include "flow/playback.h"
#include "flow/recording.h"
#include "flow/rules.h"
#include "flow/startup.h"
#include "state/ball.h"

namespace qm {
namespace {

// Stricter than ==, by which 0.0 and -0.0 are equal; here they differ, while two NaNs with the
// same bits match.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A ball exactly on the edge of the cloth passes. `key` and `line` serve only to place the error,
// as in "rest[2]".
void check_balls(Controls& ui, const std::array<BallInput, 4>& balls, const char* key, std::size_t line) {
    const double TL = ui.Table.left(), TT = ui.Table.top(), TW = ui.Table.width(), TH = ui.Table.height();
    for (std::size_t i = 0; i < 4; ++i) {
        const BallInput& b = balls[i];
        // The test that takes a ball resting off the cloth out of play.
        if (b.on == 1 && (b.x < TL || b.x > TL + TW || b.y < TT || b.y > TT + TH))
            throw RecordError{line, std::string(key) + "[" + std::to_string(i) + "]",
                              "lies off the table, whose cloth runs from (" + json_number(TL) + ", " + json_number(TT) +
                                  ") to (" + json_number(TL + TW) + ", " + json_number(TT + TH) + ")"};
    }
}

}  // namespace

RecordTable::RecordTable(const RecordHeader& h, int ball_size, int pocket_size, int trails)
    : p(platform, Screen{h.pixels_wide, h.pixels_high, h.twips_per_pixel}) {
    // The sizes have to be stored before start_game, which takes them from the preferences.
    platform.stored = Prefs{pocket_size, ball_size, trails};
    start_game(p);
    // With this timer stopped no rack can come and reset the balls and score that a caller sets.
    // The rack is also what latches the mode, so the next line sets it from the header instead.
    p.timers.Gamestart.stop();
    p.mode.interactive = h.interactive ? 1 : 0;
}

void check_on_table(const GameRecord& r) {
    const RecordHeader& h = r.header;
    // Each pair of sizes is laid out and tested once, at its first use, so an error in a size
    // names the first line that has it. Later shots with the same pair share the table.
    std::map<std::pair<int, int>, std::unique_ptr<RecordTable>> tables;
    auto table = [&](int ball, int pocket, std::size_t line) -> Pool& {
        auto& t = tables[{ball, pocket}];
        if (t) return t->p;
        t = std::make_unique<RecordTable>(h, ball, pocket, 1);
        Pool& p = t->p;
        if (!same_bits(p.sizes.screen_width, h.screen_width) || !same_bits(p.sizes.screen_height, h.screen_height))
            throw RecordError{1, "screen", "is not what the pixels and twips_per_pixel give: " +
                                               json_number(p.sizes.screen_width) + " by " + json_number(p.sizes.screen_height)};
        const ScrollBar& bm = p.ui.ball_maker;
        const ScrollBar& pm = p.ui.pocket_maker;
        if (ball < bm.min() || ball > bm.max())
            throw RecordError{line, "ball_size", std::to_string(ball) + " is outside the ball-size range " +
                                                     std::to_string(bm.min()) + " to " + std::to_string(bm.max())};
        if (pocket < pm.min() || pocket > pm.max())
            throw RecordError{line, "pocket_size", std::to_string(pocket) + " is outside the pocket-size range " +
                                                       std::to_string(pm.min()) + " to " + std::to_string(pm.max())};
        // With a ball radius of 100 the cloth must be wider and higher than 2 * (100 + 20) = 240.
        // The test below is a negated "all hold", so a NaN fails it too.
        const double room = 2 * (p.table.ballradius + 20);
        if (!(p.ui.Table.width() > room && p.ui.Table.height() > room && p.table.p1 < p.table.p2 && p.table.p3 < p.table.p4 && p.table.p5 < p.table.p6))
            throw RecordError{1, "screen", "is too small for a table"};
        return p;
    };
    (void)table(h.ball_size, h.pocket_size, 1);
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        const RecordEntry& e = r.entries[i];
        if (e.retry) continue;
        Pool& p = table(e.shot.ball_size, e.shot.pocket_size, line_of_entry(i));
        // Sizes changed during the roll must be valid as well. `p` stays good while tables are
        // added, because the map holds them by pointer; both ball checks use the cloth of the
        // sizes at SHOOT.
        for (const Resize& c : e.shot.resized) (void)table(c.ball_size, c.pocket_size, line_of_entry(i));
        check_balls(p.ui, e.shot.balls, "balls", line_of_entry(i));
        check_balls(p.ui, e.shot.rest, "rest", line_of_entry(i));
    }
}

ShotResult play_recorded_shot(const RecordHeader& h, const ShotRecord& s) {
    RecordTable t(h, s.ball_size, s.pocket_size, s.trails);
    Pool& p = t.p;
    for (int n = 1; n <= 4; ++n) place_ball(p.table, n, s.balls[n - 1]);
    // The score before the shot has to be in place, as the penalty is what is added to it: from 3
    // to 5 gives 2.
    p.score.shots = s.shots;
    p.score.aim = s.aim;
    // shot_message reads these flags after the judging, so they start cleared, as after a rack.
    p.score.done = p.score.rf = p.score.sd = 0;

    ShotResult r;
    for (std::uint64_t k = 0; k < kMostShotTicks; ++k) {
        // Changes noted after k ticks go in before the next tick, which matches the count
        // record_resize stores: with k = 0 they act on the first tick.
        resize_as_recorded(p.ui, s, k);
        const TickEvents ev = roll_balls(p);
        p.ui.window.clear_painting();  // nobody looks at it; keeps a long shot's memory flat
        if (ev.dropped != 0) r.pockets.push_back({ev.dropped, ev.pocket});
        if (all_at_rest(p.table)) {
            r.rested = true;
            break;
        }
    }
    // The judging comes before the rest, penalty and message are read, the same order in which
    // record_rest sees them. A shot still rolling at the limit is not judged.
    if (r.rested) end_of_shot(p);
    for (int n = 1; n <= 4; ++n) r.rest[n - 1] = ball_input(p.table, n);
    r.penalty = p.score.shots - s.shots;
    r.message = shot_message(p.ui, p.score);
    r.score = p.score.shots;
    r.hash = rest_hash(r.rest, p.score.shots);
    return r;
}

// The hash is made from the rest and the score, so it is compared last: a difference in a ball is
// named by its own field before the fingerprint that follows from it.
std::string first_difference(const ShotRecord& recorded, const ShotResult& played) {
    if (!played.rested) return "rest: the balls still roll after " + std::to_string(kMostShotTicks) + " ticks";
    static const char* const names[8] = {"x", "y", "s", "d", "spinx", "spiny", "spinz", "on"};
    for (std::size_t i = 0; i < 4; ++i) {
        const BallInput& a = recorded.rest[i];
        const BallInput& b = played.rest[i];
        // The order must match `names`, since `f` picks the name as well as both values.
        const double va[8] = {a.x, a.y, a.s, a.d, a.spinx, a.spiny, a.spinz, a.on};
        const double vb[8] = {b.x, b.y, b.s, b.d, b.spinx, b.spiny, b.spinz, b.on};
        for (int f = 0; f < 8; ++f)
            if (!same_bits(va[f], vb[f]))
                return "rest[" + std::to_string(i) + "]." + names[f] + ": recorded " + json_number(va[f]) +
                       ", played " + json_number(vb[f]);
    }
    if (recorded.pockets != played.pockets)
        return "pockets: recorded " + pockets_json(recorded.pockets) + ", played " + pockets_json(played.pockets);
    if (!same_bits(recorded.penalty, played.penalty))
        return "penalty: recorded " + json_number(recorded.penalty) + ", played " + json_number(played.penalty);
    if (recorded.message != played.message)
        return "message: recorded " + nlohmann::json(recorded.message).dump() + ", played " +
               nlohmann::json(played.message).dump();
    if (recorded.hash != played.hash)
        return "hash: recorded " + fingerprint_text(recorded.hash) + ", played " + fingerprint_text(played.hash);
    return {};
}

// The message can hold newlines between its parts; dump() escapes them, which keeps the result on
// one line. The "shots" key carries the score after the shot.
std::string result_json(int shot, const ShotResult& r) {
    std::string out = "{\"shot\":" + std::to_string(shot) + ",\"rested\":" + (r.rested ? "true" : "false") + ",\"rest\":[";
    for (std::size_t i = 0; i < 4; ++i) out += (i ? "," : "") + ball_json(r.rest[i]);
    return out + "],\"pockets\":" + pockets_json(r.pockets) + ",\"penalty\":" + json_number(r.penalty) +
           ",\"message\":" + nlohmann::json(r.message).dump() + ",\"shots\":" + json_number(r.score) + ",\"hash\":\"" +
           fingerprint_text(r.hash) + "\"}\n";
}

}  // namespace qm
