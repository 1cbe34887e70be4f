// The best-games list: how a table's games rank and what the window says of a
// new one, the records the pruning keeps, the list file read strictly (a bad
// one set aside, never lost), two games finishing at once, and a fuzz of the reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/best_games.h"
#include "record/record_files.h"
#include "state/seeded_random.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Checks the best-games list from the inside out: ranking and wording on lists held in memory,
// then the text form and its strict reader, then the file on disk, and last a run of randomly
// damaged texts. The file tests work in folders of their own under the test temp directory. Adding
// a game reads the list, appends and writes it back, so the tests look at what the caller's list
// holds, at what the file holds and at the line of trouble reported.
constexpr TableSize kTable{5, 3};

// Builds a finished game from the few fields a test cares about. The number of lost balls and the
// retry flag keep their defaults, which the text form writes as 0 and false.
FinishedGame game(double score, const std::string& date, const std::string& outcome = "won",
                  TableSize table = kTable, const std::string& record = "") {
    FinishedGame g;
    g.date = date;
    g.score = score;
    g.outcome = outcome;
    g.table = table;
    g.record = record;
    return g;
}

// Keeps the order of the games, so comparing the result checks their order as well as their
// values.
std::vector<double> scores(const std::vector<FinishedGame>& games) {
    std::vector<double> out;
    for (const FinishedGame& g : games) out.push_back(g.score);
    return out;
}

// The process number keeps test runs going on at the same time apart, and whatever an earlier run
// left under the same name is removed first. The folder is not deleted afterwards.
fs::path scratch(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / ("best-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The two games of 5 shots are listed later date first, so the date of best[0] shows that the tie
// was really sorted. The lost game of 2 shots would lead if outcomes were ignored. It counts as
// played but stays out of the average, which is (7 + 5 + 5) / 3.
TEST(BestGames, AreATablesWonGamesFewestShotsFirstAndTiesToTheEarlier) {
    BestGames list;
    list.games = {game(7, "2026-12-01T10:00:00"), game(5, "2026-12-03T10:00:00"),
                  game(2, "2026-12-02T10:00:00", "redfirst"), game(5, "2026-12-02T10:00:00"),
                  game(4, "2026-12-04T10:00:00", "won", TableSize{6, 3})};
    const std::vector<FinishedGame> best = ranked(list, kTable);
    EXPECT_EQ(scores(best), (std::vector<double>{5, 5, 7}));
    EXPECT_EQ(best[0].date, "2026-12-02T10:00:00");

    const TableSummary s = summary(list, kTable);
    EXPECT_EQ(s.played, 4u) << "a lost game was played too";
    EXPECT_EQ(s.won, 3u);
    EXPECT_DOUBLE_EQ(s.average, 17.0 / 3);
    EXPECT_EQ(tables(list), (std::vector<TableSize>{kTable, TableSize{6, 3}}));
}

TEST(BestGames, TellANewGameItsPlaceOrTheBestToBeat) {
    BestGames ten;
    // Scores run from 5 to 14, one each. Starting the seconds at 10 keeps them two digits wide.
    for (int i = 0; i < 10; ++i) ten.games.push_back(game(5 + i, "2026-12-01T10:00:" + std::to_string(10 + i)));
    struct Row {
        const char* name;
        BestGames list;
        FinishedGame added;
        std::string line;
    };
    // A new game ranks behind an equal earlier one: 13 shots finds nine games from 5 to 13 ahead
    // of it and so takes place 10. A lost game gets no place however few its shots, and on a table
    // with no won game there is nothing to beat, so the line is empty.
    const Row rows[] = {
        {"the first game won", {}, game(9, "2026-12-05T10:00:00"), "A new best on this table"},
        {"fewer shots than any", ten, game(4, "2026-12-05T10:00:00"), "A new best on this table"},
        {"a tie ranks after the earlier game", ten, game(5, "2026-12-05T10:00:00"),
         "Number 2 of your ten best on this table"},
        {"tenth place", ten, game(13, "2026-12-05T10:00:00"), "Number 10 of your ten best on this table"},
        {"outside the ten", ten, game(30, "2026-12-05T10:00:00"), "The best to beat on this table: 5 shots"},
        {"a lost game", ten, game(3, "2026-12-05T10:00:00", "suddendeath"), "The best to beat on this table: 5 shots"},
        {"a lost game on a new table", ten, game(3, "2026-12-05T10:00:00", "redfirst", TableSize{1, 1}), ""},
    };
    // Copied, not referenced, because the new game is pushed onto the row's list; ranking_line
    // expects a list that already holds the game it is asked about.
    for (Row row : rows) {
        row.list.games.push_back(row.added);
        EXPECT_EQ(ranking_line(row.list, row.added), row.line) << row.name;
    }
}

// Twelve won games score 0 to 11, so best0 to best9 are kept, and the single game of the other
// table makes eleven. The lost game's score of 1 would place it among the ten, which shows that
// its outcome is what leaves it out.
TEST(BestGames, KeepEachTablesBestTenRecordsFromPruning) {
    BestGames list;
    for (int i = 0; i < 12; ++i)
        list.games.push_back(game(i, "2026-12-01T10:00:00", "won", kTable, "best" + std::to_string(i) + ".quillmere"));
    list.games.push_back(game(1, "2026-12-01T10:00:00", "redfirst", kTable, "lost.quillmere"));
    list.games.push_back(game(50, "2026-12-01T10:00:00", "won", TableSize{1, 9}, "other.quillmere"));
    const std::set<std::string> kept = kept_records(list);
    EXPECT_EQ(kept.size(), 11u);
    EXPECT_TRUE(kept.contains("best9.quillmere"));
    EXPECT_FALSE(kept.contains("best10.quillmere"));
    EXPECT_FALSE(kept.contains("lost.quillmere"));
    EXPECT_TRUE(kept.contains("other.quillmere"));

    const fs::path dir = scratch("prune");
    for (const char* old : {"2025-01-01_10-00-00", "2025-01-01_10-00-01", "2025-01-02_09-00-00"})
        std::ofstream(dir / (std::string(old) + ".quillmere")) << "x\n";
    // The clock is a fixed string, which becomes the new record's file name. The callback names
    // the records that must stay, so of the four files only the named one and the new one are
    // left.
    RecordFolder folder(dir.string(), [] { return std::string("2026-12-17_14-05-09"); }, 1,
                        [](std::set<std::string>& kept) {
                            kept = {"2025-01-01_10-00-00.quillmere"};
                            return true;
                        });
    std::string why;
    ASSERT_TRUE(folder.keep(1, "new\n", why)) << why;
    EXPECT_TRUE(fs::exists(dir / "2025-01-01_10-00-00.quillmere")) << "a best game's record is never pruned";
    EXPECT_FALSE(fs::exists(dir / "2025-01-01_10-00-01.quillmere"));
    EXPECT_FALSE(fs::exists(dir / "2025-01-02_09-00-00.quillmere"));
    EXPECT_TRUE(fs::exists(dir / "2026-12-17_14-05-09.quillmere"));

    // A callback that returns false means the names to protect are unknown. Nothing may then be
    // deleted, since any of the old files could be a best game's record.
    RecordFolder unsure(dir.string(), [] { return std::string("2026-12-18_14-05-09"); }, 1,
                        [](std::set<std::string>&) { return false; });
    ASSERT_TRUE(unsure.keep(1, "newer\n", why)) << why;
    EXPECT_TRUE(fs::exists(dir / "2026-12-17_14-05-09.quillmere")) << "a list that cannot be read prunes nothing";
}

TEST(BestGamesList, ReadsBackWhatItWrote) {
    BestGames list;
    list.games = {game(6, "2026-12-01T10:00:00", "won", kTable, "2026-12-01_10-00-00.quillmere"),
                  game(3, "2026-12-02T11:30:59", "suddendeath", TableSize{0, 1000000})};
    // Values other than the defaults, so that a field dropped in writing or reading would show.
    // The count stays below the score of 6 because the reader refuses more balls lost than played.
    list.games[0].lost = 2;
    list.games[0].retry = true;
    EXPECT_EQ(parse_best_games(best_games_text(list)).games, list.games);
    EXPECT_TRUE(parse_best_games(best_games_text(BestGames{})).games.empty());
}

TEST(BestGamesList, RefusesAFaultNamingItsField) {
    const std::string good = best_games_text(BestGames{{game(6, "2026-12-01T10:00:00", "won", kTable, "a.quillmere")}});
    // Changes the first place where `from` occurs. Were it not there, replace would throw on the
    // position find returns, so a change in how the list is written fails the test instead of
    // quietly passing an unaltered text.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Row {
        const char* name;
        std::string text;
        std::string field;
    };
    // Each row breaks one thing in a good list, and the error must name the path to it: a bare
    // name at the top level, an index and a name within a game, or "list" when the text cannot be
    // read as a whole. The lost count of 7 is just one above the score of 6.
    const Row rows[] = {
        {"not JSON", "{\"format\":", "list"},
        {"another program's file", with("quillmere-best-games", "someone-else"), "format"},
        {"a newer version", with("\"version\":1", "\"version\":2"), "version"},
        {"a negative score", with("\"score\":6", "\"score\":-6"), "games[0].score"},
        {"more lost than played", with("\"lost\":0", "\"lost\":7"), "games[0].lost"},
        {"an unknown outcome", with("\"won\"", "\"draw\""), "games[0].outcome"},
        {"a date of another form", with("2026-12-01T10:00:00", "yesterday"), "games[0].date"},
        {"a record up a folder", with("a.quillmere", "../a.quillmere"), "games[0].record"},
        {"a record by absolute path", with("a.quillmere", "/etc/passwd"), "games[0].record"},
        {"a record not a game's", with("a.quillmere", ".bashrc"), "games[0].record"},
        {"a game missing a field", with(",\"retry\":false", ""), "games[0].retry"},
    };
    for (const Row& row : rows) {
        try {
            parse_best_games(row.text);
            ADD_FAILURE() << row.name << ": read";
        } catch (const RecordError& e) {
            EXPECT_EQ(e.field, row.field) << row.name << ": " << e.message;
            EXPECT_FALSE(e.message.empty()) << row.name;
        }
    }
}

// Neither data nor quillmere exists yet, so the first call has to create both, the last with
// access for its owner alone. The file keeps games in the order they finished, 8 then 6, not by
// rank.
TEST(BestGamesFile, BeginsWithTheFirstGameAndGrowsByOne) {
    const fs::path path = scratch("grow") / "data" / "quillmere" / "best-games.json";
    BestGames list;
    std::string trouble;
    ASSERT_TRUE(add_to_best_games(path.string(), game(8, "2026-12-01T10:00:00"), list, trouble)) << trouble;
    ASSERT_TRUE(add_to_best_games(path.string(), game(6, "2026-12-01T11:00:00"), list, trouble)) << trouble;
    EXPECT_TRUE(trouble.empty()) << trouble;
    EXPECT_EQ(scores(list.games), (std::vector<double>{8, 6}));
    EXPECT_EQ(scores(read_best_games(path.string(), trouble).games), (std::vector<double>{8, 6}));
    struct stat st;
    ASSERT_EQ(stat(path.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(BestGamesFile, ADamagedListIsKeptAsideUntouchedAndANewOneBegun) {
    const fs::path dir = scratch("damaged");
    const fs::path path = dir / "best-games.json";
    // The temporary stream closes at the end of this statement, so the cut-off text is fully on
    // disk before it is read back.
    std::ofstream(path) << "{\"format\":\"quillmere-best-games\",\"version\":1,\"games\":[{\"date\":";
    const std::string damaged = slurp(path);
    BestGames list;
    std::string trouble;
    // Success and a line of trouble go together here: the game was kept, and the trouble tells the
    // player what became of the old list.
    ASSERT_TRUE(add_to_best_games(path.string(), game(8, "2026-12-01T10:00:00"), list, trouble));
    EXPECT_NE(trouble.find("is damaged"), std::string::npos) << trouble;
    EXPECT_EQ(std::count(trouble.begin(), trouble.end(), '\n'), 0) << "one line";
    EXPECT_EQ(list.games.size(), 1u);
    // The aside file is found by the start of its name, as the rest of the name is not fixed here.
    // Exactly one must exist, with the same bytes as before.
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("best-games.json.damaged-")) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(slurp(aside[0]), damaged);
    EXPECT_NE(trouble.find(aside[0].string()), std::string::npos) << "the line says where it went: " << trouble;
}

// A plain file standing where a folder is needed makes the write fail whatever rights the tests
// run with, which removing permissions would not do for root. The caller's list still gains the
// game, so it can be ranked. An empty path also counts as a failure.
TEST(BestGamesFile, ThatCannotBeWrittenSaysSoAndTheGameGoesOn) {
    const fs::path dir = scratch("blocked");
    std::ofstream(dir / "quillmere") << "a file where the folder should be";
    BestGames list;
    std::string trouble;
    EXPECT_FALSE(add_to_best_games((dir / "quillmere" / "best-games.json").string(), game(8, "2026-12-01T10:00:00"),
                                   list, trouble));
    EXPECT_NE(trouble.find("cannot be kept"), std::string::npos) << trouble;
    EXPECT_EQ(list.games.size(), 1u) << "the game just finished is still told its place";
    EXPECT_FALSE(add_to_best_games("", game(8, "2026-12-01T10:00:00"), list, trouble));
}

// Four processes add 25 games each to one file. If two of them read the same list and each wrote
// it back with its own game, one game would vanish and the count would fall short of 100. The path
// is worked out before the fork, so the children share the parent's folder.
TEST(BestGamesFile, TwoGamesFinishingAtOnceBothLand) {
    const fs::path path = scratch("race") / "best-games.json";
    constexpr int kWriters = 4, kEach = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            BestGames list;
            std::string trouble;
            bool ok = true;
            // The call stands before `&& ok`, so later games are still added after a failure,
            // while the failure is remembered. Scores such as 204 for the fifth game of writer 2
            // keep all the games distinct.
            for (int i = 0; i < kEach; ++i)
                ok = add_to_best_games(path.string(), game(w * 100 + i, "2026-12-01T10:00:00"), list, trouble) && ok;
            // A failed expectation in a child would not reach the parent's test result, so the
            // outcome travels as the exit status. _exit leaves without running the test program's
            // own exit handlers or flushing output buffers copied from the parent.
            _exit(ok && trouble.empty() ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Waits for every child before the list is read, so the count is final. A child ended by a
    // signal fails the check too.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string trouble;
    EXPECT_EQ(read_best_games(path.string(), trouble).games.size(), std::size_t{kWriters * kEach}) << trouble;
}

// Good lists changed at random: each is read, or refused with a RecordError
// that says what was wrong; never a crash or a hang.
TEST(BestGamesFuzz, MutatedListsAreReadOrRefusedCleanly) {
    BestGames list;
    for (int i = 0; i < 5; ++i)
        list.games.push_back(game(5 + i, "2026-12-01T10:00:0" + std::to_string(i), i % 2 ? "won" : "redfirst",
                                  TableSize{i, 3}, "2026-12-01_10-00-0" + std::to_string(i) + ".quillmere"));
    const std::string good = best_games_text(list);
    // Pieces chosen to upset a reader: a number too large for a double, values of the wrong type,
    // open brackets with no end, and a byte that cannot occur in UTF-8.
    const char* const tokens[] = {"1e999", "-1", "1e308", "null", "true", "[]", "{}", "\"\"", "\"../x\"", "[[[[", "\xff"};
    // The fixed seed makes each run try the same texts, so a failure can be repeated.
    SplitMix64 rnd(20261218);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string t = good;
        // One to three edits are made to each text. The test for an empty text matters because a
        // cut at position 0 leaves nothing, and the remainder by its size would then divide by
        // zero.
        for (int k = 0, edits = 1 + static_cast<int>(rnd.next() % 3); k < edits && !t.empty(); ++k) {
            const std::size_t at = rnd.next() % t.size();
            switch (rnd.next() % 4) {
                case 0: t[at] = static_cast<char>(rnd.next() % 256); break;
                // Up to 30 characters go; erase stops at the end of the text when fewer are left.
                case 1: t.erase(at, 1 + rnd.next() % 30); break;
                case 2: t.resize(at); break;
                default: t.insert(at, tokens[rnd.next() % std::size(tokens)]); break;
            }
        }
        try {
            // A damaged text may still be a valid list, but then its record names must be empty or
            // plain. The loop refers to a member of the returned temporary, which keeps the whole
            // list alive until the loop ends.
            for (const FinishedGame& g : parse_best_games(t).games)
                EXPECT_TRUE(g.record.empty() || plain_record_name(g.record)) << g.record;
        } catch (const RecordError& e) {
            ++refused;
            EXPECT_FALSE(e.message.empty());
        }
    }
    // Guards against a reader that accepts nearly anything, which the checks above would let
    // through. The count depends on the seed and on the exact text written, so a change to the
    // format can shift it.
    EXPECT_GT(refused, 2000);
}

}  // namespace
}  // namespace qm
