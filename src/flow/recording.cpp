/*
 * Builds the record of the current game in `log` as the game calls in. record_rack decides through
 * `log.on` whether the game is recorded, record_shoot opens a shot, and record_tick and
 * record_resize add to it while it rolls. record_rest closes it into an entry, and record_retry
 * adds an entry of its own; both then hand the whole text to the platform. `shot_open` makes
 * ticks, resizes and rests outside a recorded shot count for nothing.
 */
#include "flow/recording.h"

#include "state/ball.h"
#include "version.h"

namespace qm {
namespace {

void keep(GameLog& log, Platform& platform) {
    // The number is taken at the first save and not at the rack, so a game racked but never played
    // uses none. Later saves of the game go under the same number.
    if (log.game == 0) log.game = ++log.kept;
    (void)platform.keep_record(log.game, record_text(log.record));
}

}  // namespace

RecordHeader record_header(Controls& ui, Sizes& sizes, Mode& mode, Settings& settings) {
    RecordHeader h;
    h.game_version = kVersion;
    h.screen_width = sizes.screen_width;
    h.screen_height = sizes.screen_height;
    h.pixels_wide = sizes.screen.width_px;
    h.pixels_high = sizes.screen.height_px;
    h.twips_per_pixel = sizes.screen.twips_per_pixel;
    h.ball_size = ui.ball_maker.value();
    h.pocket_size = ui.pocket_maker.value();
    h.trails = settings.trails;
    h.interactive = mode.interactive == 1;
    return h;
}

// Parts are joined by newlines, with none at the end, and no message gives an empty string.
// play_recorded_shot uses this too, so recorded and played messages can be compared as text.
std::string shot_message(Controls& ui, Score& score) {
    std::string out;
    auto add = [&out](const Label& l) { out += (out.empty() ? "" : "\n") + l.caption; };
    if (score.done == 1)
        if (const Label* l = score_label(ui, score.shots)) add(*l);
    if (score.rf == 1) add(ui.redfirst);
    if (score.sd == 1) add(ui.suddendeath);
    return out;
}

void record_rack(Controls& ui, Sizes& sizes, Mode& mode, Settings& settings, GameLog& log, Playback& playback) {
    // A game played back is not recorded again; a practice table is no game.
    log.on = (mode.interactive == 1 || log.self_play) && !playback.on && !mode.practice;
    log.game = 0;
    // A shot still open when the rack comes is dropped, as it never became an entry.
    log.shot_open = false;
    log.record = GameRecord{};
    if (log.on) log.record.header = record_header(ui, sizes, mode, settings);
}

void record_shoot(Controls& ui, TableState& table, Score& score, Settings& settings, GameLog& log) {
    if (!log.on) return;
    ShotRecord& s = log.shot;
    s = ShotRecord{};
    int shots = 0;
    // A RETRY adds an entry and removes none, so a shot taken back keeps its number: after shot 1,
    // a RETRY and shot 2, the next is 3.
    for (const RecordEntry& e : log.record.entries) shots += e.retry ? 0 : 1;
    s.number = shots + 1;
    s.ball_size = ui.ball_maker.value();
    s.pocket_size = ui.pocket_maker.value();
    s.trails = settings.trails;
    s.shots = score.shots;
    s.aim = score.aim;
    for (int n = 1; n <= 4; ++n) s.balls[n - 1] = ball_input(table, n);
    s.play = {ui.qline.value(), ui.strength.value(), ui.bluedot.left(), ui.bluedot.top(), table.xo1, table.yo1};
    log.shot_open = true;
    log.rolled = 0;
}

void record_tick(GameLog& log, const TickEvents& events) {
    if (!log.shot_open) return;
    ++log.rolled;
    if (events.dropped != 0) log.shot.pockets.push_back({events.dropped, events.pocket});
}

void record_resize(Controls& ui, GameLog& log) {
    // The shot's own sizes went in at SHOOT; later ones change its roll from this tick on.
    if (log.shot_open) log.shot.resized.push_back({log.rolled, ui.ball_maker.value(), ui.pocket_maker.value()});
}

void record_rest(Controls& ui, TableState& table, Score& score, GameLog& log, Platform& platform) {
    if (!log.shot_open) return;
    log.shot_open = false;
    ShotRecord& s = log.shot;
    for (int n = 1; n <= 4; ++n) s.rest[n - 1] = ball_input(table, n);
    s.penalty = score.shots - s.shots;
    s.message = shot_message(ui, score);
    s.hash = rest_hash(s.rest, score.shots);
    log.record.entries.push_back({false, s});
    log.record.end = {outcome(score), score.shots};
    keep(log, platform);
}

void record_retry(Score& score, GameLog& log, Platform& platform) {
    // A RETRY entry can only follow a shot, so a second one in a row is ignored. It carries the
    // number of the shot it takes back.
    if (!log.on || log.record.entries.empty() || log.record.entries.back().retry) return;
    RecordEntry e;
    e.retry = true;
    e.shot.number = log.record.entries.back().shot.number;
    log.record.entries.push_back(e);
    log.record.end = {outcome(score), score.shots};
    keep(log, platform);
}

}  // namespace qm
