// `quillmere-sim best`: the player's best games as JSON, for scripts: each
// table's best ten, games played and average score. Reads the list the game
// keeps and changes nothing, a damaged list included.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "record/best_games.h"
#include "record/record_files.h"
#include "sim/commands.h"

namespace qm {
namespace {

// Prints the stored best-games list as one JSON object with an array of tables. best_main reads
// its options first, then the list, and builds the whole object before writing, so a refused
// option or an unreadable list leaves standard output empty. parse_table turns the --table text
// into a TableSize, and table_json joins a table's summary with its ranked games.
bool parse_table(const char* text, TableSize& out) {
    int ball = 0, pocket = 0, used = 0;
    // %n stores the number of characters read without adding to the count returned, so 2 means
    // both numbers were found; text[used] then refuses a tail, as in "344,1032x".
    if (std::sscanf(text, "%d,%d%n", &ball, &pocket, &used) != 2 || text[used] != '\0' || ball < 0 || pocket < 0)
        return false;
    out = {ball, pocket};
    return true;
}

nlohmann::json table_json(const BestGames& list, TableSize t) {
    const TableSummary s = summary(list, t);
    nlohmann::json best = nlohmann::json::array();
    const std::vector<FinishedGame> ranks = ranked(list, t);
    for (std::size_t i = 0; i < ranks.size() && i < kBestShown; ++i) {
        const FinishedGame& g = ranks[i];
        best.push_back({{"rank", i + 1}, {"score", g.score}, {"date", g.date}, {"lost", g.lost},
                        {"retry", g.retry}, {"record", g.record}});
    }
    return {{"ball_size", t.ball}, {"pocket_size", t.pocket}, {"played", s.played}, {"won", s.won},
            {"average", s.average}, {"best", best}};
}

}  // namespace

int best_main(const Arguments& args) {
    expect_operands(args, 0, 0, "");
    bool one = false;
    TableSize only;
    for (const auto& [name, value] : args.options) {
        if (name != "--table") continue;
        if (!parse_table(value.c_str(), only))
            throw ArgumentError{"--table must be BALL,POCKET, two whole numbers such as 344,1032, not '" + value + "'"};
        // A repeated --table overwrites `only`, so the last one given is used.
        one = true;
    }
    const std::string path = default_best_games_path(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    BestGames list;
    // With no path to read, or an empty text, the list stays as constructed and is printed like
    // any other.
    if (!path.empty()) {
        try {
            const std::string text = read_best_list(path);
            if (!text.empty()) list = parse_best_games(text);
        } catch (const RecordError& e) {
            std::fprintf(stderr, "quillmere-sim best: %s\n", describe(path, e).c_str());
            return 2;
        }
    }
    nlohmann::json out = {{"tables", nlohmann::json::array()}};
    // The named table is put out without asking whether the list has it.
    if (one)
        out["tables"].push_back(table_json(list, only));
    else
        for (TableSize t : tables(list)) out["tables"].push_back(table_json(list, t));
    std::printf("%s\n", out.dump(2).c_str());
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace qm
