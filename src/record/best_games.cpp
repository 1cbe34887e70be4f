/*
 * Keeps the finished games as a list in one JSON file and ranks the won ones for each table size,
 * fewest shots first. add_to_best_games does the whole update: under a lock it reads the list,
 * appends the game and writes everything back. Reading goes from read_best_list through
 * parse_best_games to read_game; bad text ends as a RecordError, which read_best_games turns into
 * a message and an empty list. Rankings are worked out from the list in memory at each call.
 */
#include "record/best_games.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "record/record_files.h"

namespace qm {

using nlohmann::json;

namespace {

// True if a ranks before b. Dates have a fixed width with the year first, so comparing them as
// text compares them in time.
bool better(const FinishedGame& a, const FinishedGame& b) {
    if (a.score != b.score) return a.score < b.score;
    return a.date < b.date;
}

std::string shots_text(double score) {
    const long long n = static_cast<long long>(score);
    return std::to_string(n) + (n == 1 ? " shot" : " shots");
}

// "2026-12-18T11:05:09"
bool local_date(std::string_view s) {
    if (s.size() != 19) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Zero means a digit belongs here. Only the shape is checked, not whether the month or
        // hour exists.
        const char sep = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : 0;
        if (sep ? c != sep : c < '0' || c > '9') return false;
    }
    return true;
}

// Errors name the key alone, or nothing when the game is not an object; parse_best_games puts the
// index in front, as in games[3].score.
FinishedGame read_game(const json& g) {
    if (!g.is_object()) throw InputError{"", "must be an object"};
    auto text = [&g](const char* key) {
        const json& v = member(g, key, key);
        if (!v.is_string()) throw InputError{key, "must be a string"};
        return v.get<std::string>();
    };
    auto whole = [&g](const char* key, double lo, double hi) {
        const double v = whole_number(member(g, key, key), key);
        if (v < lo || v > hi)
            throw InputError{key, "must be a whole number from " + json_number(lo) + " to " + json_number(hi)};
        return v;
    };
    FinishedGame out;
    out.date = text("date");
    if (!local_date(out.date)) throw InputError{"date", "must be a local date and time as 2026-12-18T11:05:09"};
    out.score = whole("score", 0, 1e6);
    // Read after the score, which is its upper limit: with a score of 7, lost may be 0 to 7.
    out.lost = static_cast<int>(whole("lost", 0, out.score));
    const json& retry = member(g, "retry", "retry");
    if (!retry.is_boolean()) throw InputError{"retry", "must be true or false"};
    out.retry = retry.get<bool>();
    out.outcome = text("outcome");
    if (out.outcome != "won" && out.outcome != "redfirst" && out.outcome != "suddendeath")
        throw InputError{"outcome", "must be \"won\", \"redfirst\" or \"suddendeath\""};
    out.table.ball = static_cast<int>(whole("ball_size", 0, 1e6));  // twips: far beyond any screen
    out.table.pocket = static_cast<int>(whole("pocket_size", 0, 1e6));
    out.record = text("record");
    if (!out.record.empty() && !plain_record_name(out.record))
        throw InputError{"record", "must be the name of a game record in the record folder, not a path"};
    return out;
}

std::string game_json(const FinishedGame& g) {
    return "{\"date\":" + json(g.date).dump() + ",\"score\":" + json_number(g.score) +
           ",\"lost\":" + std::to_string(g.lost) + ",\"retry\":" + (g.retry ? "true" : "false") +
           ",\"outcome\":" + json(g.outcome).dump() + ",\"ball_size\":" + std::to_string(g.table.ball) +
           ",\"pocket_size\":" + std::to_string(g.table.pocket) + ",\"record\":" + json(g.record).dump() + "}";
}

std::string os_error(int err) { return std::strerror(err); }

// Moves a bad list aside, untouched, and says so.
std::string set_aside(const std::string& path, const std::string& why) {
    std::string aside = path + ".damaged-" + record_stamp(std::time(nullptr));
    // rename replaces an existing target, so a free name is looked for first, with _2, _3 and so
    // on added to the stamp.
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n)
        aside = path + ".damaged-" + record_stamp(std::time(nullptr)) + "_" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0)
        return "The best games list " + path + " " + why + "; it cannot be moved aside: " + os_error(errno);
    return "The best games list " + path + " " + why + "; it was kept as " + aside + " and a new list begun";
}

// Owns the descriptor and must not be copied, or the first copy destroyed would release the lock
// for both.
struct Lock {
    int fd = -1;
    ~Lock() {
        if (fd >= 0) ::close(fd);  // closing releases the lock
    }
};

}  // namespace

std::string read_best_list(const std::string& path) {
    // A list that does not exist yet is no error: read_best_games takes the empty text as an empty
    // list. Other failures go on to read_record_file.
    if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) return {};
    return read_record_file(path);  // the same refusals: no FIFO, no folder, no huge file
}

std::vector<FinishedGame> ranked(const BestGames& list, TableSize table) {
    std::vector<FinishedGame> out;
    for (const FinishedGame& g : list.games)
        if (g.table == table && g.outcome == "won") out.push_back(g);
    // Games equal in score and date keep their order in the list.
    std::stable_sort(out.begin(), out.end(), better);
    return out;
}

TableSummary summary(const BestGames& list, TableSize table) {
    TableSummary s;
    double total = 0;
    for (const FinishedGame& g : list.games) {
        if (g.table != table) continue;
        ++s.played;
        if (g.outcome != "won") continue;
        ++s.won;
        total += g.score;
    }
    // The average is over won games alone: two won in 20 and 30 shots and one lost give played 3,
    // won 2, average 25. With none won it is 0, not a division by zero.
    s.average = s.won ? total / static_cast<double>(s.won) : 0;
    return s;
}

std::vector<TableSize> tables(const BestGames& list) {
    std::set<TableSize> seen;
    for (const FinishedGame& g : list.games) seen.insert(g.table);
    return {seen.begin(), seen.end()};
}

std::set<std::string> kept_records(const BestGames& list) {
    std::set<std::string> out;
    for (TableSize t : tables(list)) {
        const std::vector<FinishedGame> best = ranked(list, t);
        // A won game without a record still takes up a place, so a table may yield fewer than
        // kBestShown names.
        for (std::size_t i = 0; i < best.size() && i < kBestShown; ++i)
            if (!best[i].record.empty()) out.insert(best[i].record);
    }
    return out;
}

// Expects the game to be in the list already, since its place is where ranked puts it. A won game
// below the places shown, or a lost one, gets the score to beat; with no won game on the table the
// line is empty.
std::string ranking_line(const BestGames& list, const FinishedGame& game) {
    const std::vector<FinishedGame> best = ranked(list, game.table);
    if (game.outcome == "won") {
        const auto at = std::find(best.begin(), best.end(), game);
        // An equal score with a later date comes second, so a tie is not a new best.
        const std::size_t place = static_cast<std::size_t>(at - best.begin()) + 1;
        if (at != best.end() && place == 1) return "A new best on this table";
        if (at != best.end() && place <= kBestShown)
            return "Number " + std::to_string(place) + " of your ten best on this table";
    }
    if (best.empty()) return {};
    return "The best to beat on this table: " + shots_text(best.front().score);
}

bool plain_record_name(std::string_view name) {
    // Without a slash or a leading dot the name cannot lead out of the folder it is joined to, as
    // ".." would; a NUL would cut it short as a C string.
    return !name.empty() && name.size() <= 255 && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.front() != '.' && name.ends_with(kRecordExtension);
}

std::string best_games_text(const BestGames& list) {
    std::string out = "{\"format\":" + json(kBestGamesFormat).dump() +
                      ",\"version\":" + std::to_string(kBestGamesVersion) + ",\"games\":[";
    for (std::size_t i = 0; i < list.games.size(); ++i) out += (i ? ",\n" : "\n") + game_json(list.games[i]);
    return out + "\n]}\n";
}

BestGames parse_best_games(std::string_view text) {
    if (text.size() > kMostListBytes)
        throw RecordError{0, "", "is larger than any best games list (" + std::to_string(kMostListBytes) + " bytes)"};
    try {
        const json top = parse_json(text, "list");
        if (!top.is_object()) throw InputError{"", "must be a JSON object"};
        const json& format = member(top, "format", "format");
        // is_string comes first because get on another type throws a json exception, which the
        // handler below does not catch.
        if (!format.is_string() || format.get<std::string>() != kBestGamesFormat)
            throw InputError{"format", std::string("must be \"") + kBestGamesFormat +
                                           "\": this is not a Quillmere best games list"};
        const double version = whole_number(member(top, "version", "version"), "version");
        // Tested before the games are read, so that a list in another version is reported as such
        // and not by some unfamiliar field.
        if (version != kBestGamesVersion)
            throw InputError{"version", "format version " + json_number(version) +
                                            " is unknown; this game reads version " + std::to_string(kBestGamesVersion)};
        const json& games = member(top, "games", "games");
        if (!games.is_array()) throw InputError{"games", "must be an array"};
        BestGames out;
        for (std::size_t i = 0; i < games.size(); ++i) {
            const std::string f = "games[" + std::to_string(i) + "]";
            try {
                out.games.push_back(read_game(games[i]));
            } catch (const InputError& e) {
                throw InputError{e.field.empty() ? f : f + "." + e.field, e.message};
            }
        }
        return out;
    } catch (const InputError& e) {
        throw RecordError{0, e.field, e.message};
    }
}

// A RecordError ends here as trouble and an empty list; when reading succeeds, trouble is left as
// it was.
BestGames read_best_games(const std::string& path, std::string& trouble) {
    try {
        const std::string text = read_best_list(path);
        return text.empty() ? BestGames{} : parse_best_games(text);
    } catch (const RecordError& e) {
        // A folder or a FIFO is not moved: the list is only not read.
        std::string why = e.message;
        if (!e.field.empty()) why = e.field + ": " + why;
        // These refusals are known only by their opening words, so if the wording changes where
        // they are thrown, such a path falls through to set_aside and is moved.
        if (e.message.starts_with("cannot be opened") || e.message.starts_with("is a folder") ||
            e.message.starts_with("is not a regular file")) {
            trouble = "The best games list " + path + " " + why;
            return {};
        }
        trouble = set_aside(path, "is damaged (" + why + ")");
        return {};
    }
}

// On true the game is written, though trouble may still tell of a damaged list moved aside. On
// false, list still holds at least this game, so that it can be ranked.
bool add_to_best_games(const std::string& path, const FinishedGame& game, BestGames& list, std::string& trouble) {
    if (path.empty()) {
        trouble = "The best games cannot be kept: there is no folder for them";
        list.games = {game};
        return false;
    }
    std::string why;
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && !make_private_folder(path.substr(0, slash), why)) {
        trouble = "The best games cannot be kept: " + why;
        list.games = {game};
        return false;
    }
    // The lock has a file of its own because set_aside may rename the list, and a lock on that
    // would go with it. It is held until the return, so that two games ending at once cannot both
    // read the old list and one overwrite the other's entry.
    Lock lock{::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
    // A signal can interrupt the wait, which is then taken up again.
    while (lock.fd >= 0 && ::flock(lock.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    if (lock.fd < 0) {
        trouble = "The best games cannot be kept: cannot lock " + path + ".lock: " + os_error(errno);
        list.games = {game};
        return false;
    }
    list = read_best_games(path, trouble);
    list.games.push_back(game);
    if (!write_atomically(path, best_games_text(list), why)) {
        trouble = "The best games cannot be kept: " + why;
        return false;
    }
    return true;
}

std::string default_best_games_path(const char* xdg_data_home, const char* home) {
    // A relative folder is passed over, as are null and empty; if neither variable serves, the
    // empty path makes add_to_best_games refuse.
    if (xdg_data_home && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/quillmere/best-games.json";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/quillmere/best-games.json";
    return {};
}

}  // namespace qm
