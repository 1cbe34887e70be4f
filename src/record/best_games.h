// The best-games list: every game the player finished, with the table it was
// played on, its score and how it ended; how a table's games rank, the line
// that tells a new game's place, and the list file, read strictly and written
// whole under a lock so that two games finishing at once both land.
#pragma once

#include <compare>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "record/game_record.h"

namespace qm {

inline constexpr const char* kBestGamesFormat = "quillmere-best-games";
inline constexpr int kBestGamesVersion = 1;
inline constexpr std::size_t kBestShown = 10;        // a table's best games shown, and kept from pruning
inline constexpr std::size_t kMostListBytes = 8u << 20;  // far beyond a lifetime of games

// A table: the two sizes a game's scores rank under.
struct TableSize {
    int ball = 0, pocket = 0;
    auto operator<=>(const TableSize&) const = default;
};

struct FinishedGame {
    std::string date;     // local time it ended, "2026-12-18T11:05:09": sorts as it reads
    double score = 0;     // shots plus the cue balls lost
    int lost = 0;         // cue balls lost
    bool retry = false;   // RETRY was used
    std::string outcome;  // "won", "redfirst" (the 8-ball too early) or "suddendeath" (the cue ball on the 8-ball)
    TableSize table;
    std::string record;   // the game's record, a file name in the record folder; empty when none was kept
    bool operator==(const FinishedGame&) const = default;
};

struct BestGames {
    std::vector<FinishedGame> games;  // in the order they were added
};

// A table's won games, best first: the lower score, then the earlier date.
std::vector<FinishedGame> ranked(const BestGames& list, TableSize table);
// Games finished on a table, and the average score of those won (0 when none).
struct TableSummary {
    std::size_t played = 0, won = 0;
    double average = 0;
};
TableSummary summary(const BestGames& list, TableSize table);
// Every table a game was finished on, in order of ball size, then pocket size.
std::vector<TableSize> tables(const BestGames& list);
// The records of every table's best ten: the record folder never prunes them.
std::set<std::string> kept_records(const BestGames& list);
// What the window tells when `game`, just added to `list`, ended: a new best,
// its place in the ten, or the table's best to beat; empty when there is none.
std::string ranking_line(const BestGames& list, const FinishedGame& game);

// A record's file name as the list may name it: a plain name of the record
// folder, never a path that leads out of it.
bool plain_record_name(std::string_view name);

std::string best_games_text(const BestGames& list);
// Throws RecordError (line 0; the field as "games[3].score") at the first fault.
BestGames parse_best_games(std::string_view text);

// The list file's whole text, "" when there is none; throws RecordError when
// it is not a regular file or cannot be read.
std::string read_best_list(const std::string& path);
// The list file. Reading a damaged or foreign file moves it aside untouched
// (to PATH.damaged-STAMP) and starts a new list; `trouble` then says so in one
// line. A file that is not there is an empty list.
BestGames read_best_games(const std::string& path, std::string& trouble);
// Adds `game` to the list at `path` under an exclusive lock of PATH.lock:
// read, add, written whole and renamed into place. Returns the list with the
// game in it; false with `trouble` when the list could not be written.
bool add_to_best_games(const std::string& path, const FinishedGame& game, BestGames& list, std::string& trouble);

// $XDG_DATA_HOME/quillmere/best-games.json, else under ~/.local/share; empty
// when neither variable gives an absolute folder.
std::string default_best_games_path(const char* xdg_data_home, const char* home);

}  // namespace qm
