/*
 * Turns a game that has just ended into an entry for the best games, hands it to the platform to
 * be added and shows its rank. The entry is drawn from the score and from the record in the log,
 * so both must still describe the ended game at that moment.
 */
#include "flow/best_games.h"

#include <algorithm>

namespace qm {

FinishedGame finished_game(const Score& score, const GameLog& log) {
    FinishedGame g;
    g.score = score.shots;
    g.lost = static_cast<int>(score.penalties);
    g.outcome = outcome(score);
    g.table = {log.record.header.ball_size, log.record.header.pocket_size};
    bool first = true;
    // The first shot's sizes replace the header's, which stand only when no shot was recorded.
    // Later ones keep the smaller ball and the larger pocket: 300 and 600, then 280 and 640, give
    // 280 and 640.
    auto played_on = [&g, &first](int ball, int pocket) {
        g.table.ball = first ? ball : std::min(g.table.ball, ball);
        g.table.pocket = first ? pocket : std::max(g.table.pocket, pocket);
        first = false;
    };
    for (const RecordEntry& e : log.record.entries) {
        if (e.retry) {
            g.retry = true;
            continue;
        }
        played_on(e.shot.ball_size, e.shot.pocket_size);
        for (const Resize& r : e.shot.resized) played_on(r.ball_size, r.pocket_size);
    }
    return g;
}

void record_finished_game(Controls& ui, Score& score, Mode& mode, Playback& playback, GameLog& log,
                          Platform& platform) {
    if (mode.interactive != 1 || mode.practice || playback.on || !log.on || !game_over(score)) return;
    std::string trouble;
    const FinishedGame g = finished_game(score, log);
    const BestGames list = platform.add_finished_game(log.game, g, trouble);
    // The list's own copy: dated, its record named.
    const FinishedGame& added = list.games.empty() ? g : list.games.back();
    ui.bestline.set_caption(trouble.empty() ? ranking_line(list, added) : trouble);
    ui.bestline.set_visible(!ui.bestline.caption.empty());
}

}  // namespace qm
