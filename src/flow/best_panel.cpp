/*
 * Fills and runs the best games panel from a list fetched once, when it opens. Opening puts the
 * list into the shared view, makes sure the table set on the sliders is among its tables and shows
 * that one; choosing another row filters the same list again; picking a game loads its record and
 * hands it to the playback. Row numbers are indexes into the view's tables and shown games, so
 * these must stay in step with the rows last set.
 */
#include "flow/best_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flow/playback.h"
#include "flow/record_play.h"
#include "flow/shot_cycle.h"

namespace qm {
namespace {

std::string shots_text(double score) {
    // The fraction is cut before the plural is chosen, so the number and its word agree: 1 gives
    // "1 shot", 23 gives "23 shots".
    const long n = static_cast<long>(score);
    return std::to_string(n) + (n == 1 ? " shot" : " shots");
}

// A size slider's value as the player sees it: pixels on this screen, to a
// tenth, so that two near sizes are told apart.
std::string pixels(const Sizes& sizes, int twips) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f px", twips / sizes.screen.twips_per_pixel);
    return out;
}

// "2026-12-18T11:05:09" as "2026-12-18 11:05".
std::string shown_date(const std::string& date) { return date.substr(0, 10) + " " + date.substr(11, 5); }

void show_panel(Controls& ui, bool on) {
    for (Control* c : std::initializer_list<Control*>{&ui.best_tables, &ui.best_ten, &ui.best_ok})
        c->set_visible(on);
}

}  // namespace

void open_best_games(Controls& ui, Sizes& sizes, Platform& platform, BestView& best) {
    std::string trouble;
    best.list = platform.best_games(trouble);
    best.tables = tables(best.list);
    const TableSize now{ui.ball_maker.value(), ui.pocket_maker.value()};
    // The table now set is listed even when no game was finished on it, so that the panel has a
    // row to open on; sorting puts it in its place among the others.
    if (std::find(best.tables.begin(), best.tables.end(), now) == best.tables.end()) {
        best.tables.push_back(now);
        std::sort(best.tables.begin(), best.tables.end());
    }
    std::vector<std::vector<std::string>> rows;
    int current = 0;
    for (std::size_t i = 0; i < best.tables.size(); ++i) {
        const TableSize t = best.tables[i];
        const std::vector<FinishedGame> ranks = ranked(best.list, t);
        rows.push_back({pixels(sizes, t.ball), pixels(sizes, t.pocket), std::to_string(summary(best.list, t).played),
                        ranks.empty() ? "" : shots_text(ranks.front().score)});
        if (t == now) current = static_cast<int>(i);
    }
    ui.best_tables.set_rows({"Balls", "Pockets", "Games", "Best"}, std::move(rows));
    show_panel(ui, true);
    ui.best_tables.set_current(current);
    // Filled here directly, so the right-hand list does not depend on whether setting the current
    // row raises an event.
    best_table_chosen(ui, sizes, best, current);
    // This comes after the table is shown, because showing it writes its summary into the same
    // note.
    if (!trouble.empty()) ui.best_ten.set_note(trouble);
    // With no ranked game there is no row to pick on the right, so the keyboard starts in the
    // tables.
    ui.window.set_focus(ui.best_ten.rows().empty() ? static_cast<Control&>(ui.best_tables)
                                                    : static_cast<Control&>(ui.best_ten));
}

void best_table_chosen(Controls& ui, Sizes& sizes, BestView& best, int row) {
    if (row < 0 || row >= static_cast<int>(best.tables.size())) return;
    const TableSize t = best.tables[static_cast<std::size_t>(row)];
    best.shown = ranked(best.list, t);
    if (best.shown.size() > kBestShown) best.shown.resize(kBestShown);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < best.shown.size(); ++i) {
        const FinishedGame& g = best.shown[i];
        rows.push_back({std::to_string(i + 1), shots_text(g.score), shown_date(g.date), std::to_string(g.lost),
                        g.retry ? "yes" : "no"});
    }
    ui.best_ten.set_rows({"Rank", "Score", "Date", "Cue balls lost", "RETRY used"}, std::move(rows));
    const TableSummary s = summary(best.list, t);
    std::string line = "Balls " + pixels(sizes, t.ball) + ", pockets " + pixels(sizes, t.pocket) + ": ";
    if (s.played == 0) {
        line += "no game finished on this table yet";
    } else {
        line += std::to_string(s.played) + (s.played == 1 ? " game" : " games") + " played";
        // A table can have games played but none won; the average is then left out.
        if (s.won > 0) {
            char average[32];
            std::snprintf(average, sizeof average, "%.1f", s.average);
            line += std::string(", average score of the games won ") + average;
        }
    }
    ui.best_ten.set_note(line);
}

void best_game_picked(Pool& p, int row) {
    if (row < 0 || row >= static_cast<int>(p.best.shown.size())) return;
    const std::string name = p.best.shown[static_cast<std::size_t>(row)].record;
    if (name.empty()) {
        p.ui.best_ten.set_note("The record of this game was not kept: it cannot be replayed");
        return;
    }
    GameRecord r;
    // A record that cannot be read or does not fit the table is reported in the note. Nothing of
    // the game in progress has been touched by then.
    try {
        r = p.platform.kept_record(name);
        check_on_table(r);
    } catch (const RecordError& e) {
        p.ui.best_ten.set_note(describe(name, e));
        return;
    }
    const Screen& s = p.sizes.screen;
    if (r.header.pixels_wide != s.width_px || r.header.pixels_high != s.height_px ||
        r.header.twips_per_pixel != s.twips_per_pixel) {
        p.ui.best_ten.set_note("This game was played on a screen of another size: open " + name +
                                      " from the file manager to replay it");
        return;
    }
    // Closed only after every check has passed, since a refusal shows its reason inside the panel.
    close_best_games(p.ui);
    // As "self play mode" does: the game on the table ends, and the record racks anew.
    end_playback(p.ui, p.timers, p.playback);
    // Both timers stop before the record takes over, so no tick of the old game acts on the new
    // one; Gamestart then sets the play going.
    p.timers.ballrolling.stop();
    p.timers.aimingque.stop();
    hide_all({&p.ui.replay, &p.ui.selfplay});
    erase_controls(p.ui);
    start_playback(p.ui, p.mode, p.settings, p.playback, std::move(r));
    p.timers.Gamestart.start();
}

void close_best_games(Controls& ui) {
    show_panel(ui, false);
    ui.window.set_focus(ui.best_games);
}

}  // namespace qm
