#include "flow/recording.h"

#include "state/ball.h"
#include "version.h"

namespace qm {
namespace {

void keep(Pool& p) {
    GameLog& log = p.log;
    if (log.game == 0) log.game = ++log.kept;
    (void)p.platform.keep_record(log.game, record_text(log.record));
}

}  // namespace

RecordHeader record_header(Pool& p) {
    RecordHeader h;
    h.game_version = kVersion;
    h.screen_width = p.sizes.screen_width;
    h.screen_height = p.sizes.screen_height;
    h.pixels_wide = p.sizes.screen.width_px;
    h.pixels_high = p.sizes.screen.height_px;
    h.twips_per_pixel = p.sizes.screen.twips_per_pixel;
    h.ball_size = p.ui.ball_maker.value();
    h.pocket_size = p.ui.pocket_maker.value();
    h.trails = p.settings.trails;
    h.interactive = p.mode.interactive == 1;
    return h;
}

std::string shot_message(Pool& p) {
    std::string out;
    auto add = [&out](const Label& l) { out += (out.empty() ? "" : "\n") + l.caption; };
    if (p.score.done == 1)
        if (const Label* l = score_label(p.ui, p.score.shots)) add(*l);
    if (p.score.rf == 1) add(p.ui.redfirst);
    if (p.score.sd == 1) add(p.ui.suddendeath);
    return out;
}

void record_rack(Pool& p) {
    GameLog& log = p.log;
    // A game played back is not recorded again.
    log.on = (p.mode.interactive == 1 || log.self_play) && !p.playback.on;
    log.game = 0;
    log.shot_open = false;
    log.record = GameRecord{};
    if (log.on) log.record.header = record_header(p);
}

void record_shoot(Pool& p) {
    GameLog& log = p.log;
    if (!log.on) return;
    ShotRecord& s = log.shot;
    s = ShotRecord{};
    int shots = 0;
    for (const RecordEntry& e : log.record.entries) shots += e.retry ? 0 : 1;
    s.number = shots + 1;
    s.ball_size = p.ui.ball_maker.value();
    s.pocket_size = p.ui.pocket_maker.value();
    s.trails = p.settings.trails;
    s.shots = p.score.shots;
    s.aim = p.score.aim;
    for (int n = 1; n <= 4; ++n) s.balls[n - 1] = ball_input(p.table, n);
    s.play = {p.ui.qline.value(), p.ui.strength.value(), p.ui.bluedot.left(), p.ui.bluedot.top(), p.table.xo1, p.table.yo1};
    log.shot_open = true;
    log.rolled = 0;
}

void record_tick(Pool& p, const TickEvents& events) {
    if (!p.log.shot_open) return;
    ++p.log.rolled;
    if (events.dropped != 0) p.log.shot.pockets.push_back({events.dropped, events.pocket});
}

void record_resize(Pool& p) {
    GameLog& log = p.log;
    // The shot's own sizes went in at SHOOT; later ones change its roll from this tick on.
    if (log.shot_open) log.shot.resized.push_back({log.rolled, p.ui.ball_maker.value(), p.ui.pocket_maker.value()});
}

void record_rest(Pool& p) {
    GameLog& log = p.log;
    if (!log.shot_open) return;
    log.shot_open = false;
    ShotRecord& s = log.shot;
    for (int n = 1; n <= 4; ++n) s.rest[n - 1] = ball_input(p.table, n);
    s.penalty = p.score.shots - s.shots;
    s.message = shot_message(p);
    s.hash = rest_hash(s.rest, p.score.shots);
    log.record.entries.push_back({false, s});
    log.record.end = {outcome(p.score), p.score.shots};
    keep(p);
}

void record_retry(Pool& p) {
    GameLog& log = p.log;
    if (!log.on || log.record.entries.empty() || log.record.entries.back().retry) return;
    RecordEntry e;
    e.retry = true;
    e.shot.number = log.record.entries.back().shot.number;
    log.record.entries.push_back(e);
    log.record.end = {outcome(p.score), p.score.shots};
    keep(p);
}

}  // namespace qm
