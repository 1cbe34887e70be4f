// Game records on disc and through the simulator: the reader's refusals of
// what is no record file, the record folder (private, written whole, named by
// date, pruned), `quillmere-sim verify`, `replay` and `selfplay --record`, the
// kept corpus of recorded games, and a fuzz of the reader with mutated records.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/record_play.h"
#include "record/record_files.h"
#include "record_fixture.h"
#include "state/seeded_random.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as it is on disc, which the comparisons and the fuzz need. A file
// that cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A folder of this test's own, empty.
fs::path scratch(const std::string& name) {
    // The process id keeps test runs at the same time apart, and the name keeps tests within one
    // run apart. Removing the folder first clears what an earlier process with the same id may
    // have left.
    const fs::path dir = fs::path(testing::TempDir()) / ("records-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// An empty result means that the file was both read and accepted by check_on_table. Only
// RecordError is turned into text; any other exception goes on to the test framework and fails the
// test.
std::string refusal_of_file(const fs::path& path) {
    try {
        check_on_table(load_record(path.string()));
        return {};
    } catch (const RecordError& e) {
        return describe(path.string(), e);
    }
}

TEST(RecordFile, WhatIsNoRecordFileIsRefusedUnread) {
    const fs::path dir = scratch("refusals");
    const fs::path fifo = dir / "fifo.quillmere", folder = dir / "folder.quillmere", huge = dir / "huge.quillmere";
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that simply
    // opened the path would hang here instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    { std::ofstream(huge) << "{"; }
    // One byte above the limit, the smallest size that must be refused. The message gives it as
    // 16777217, so the limit itself is 16777216 bytes.
    fs::resize_file(huge, kMaxRecordBytes + 1);  // a sparse file: nothing needs writing
    const struct {
        const char* name;
        fs::path path;
        const char* said;
    } cases[] = {
        {"a FIFO, which no writer will ever fill", fifo, ": is not a regular file"},
        {"a folder", folder, ": is a folder"},
        {"a file larger than any record", huge, ": is 16777217 bytes, larger than any game record"},
        {"no file at all", dir / "missing.quillmere", ": cannot be opened: No such file"},
    };
    for (const auto& c : cases) {
        const std::string said = refusal_of_file(c.path);
        // rfind with position 0 looks only at the start of the text, so this is a prefix test: the
        // message must begin with the path and the reason, and whatever the system adds after that
        // is left open.
        EXPECT_EQ(said.rfind(c.path.string() + c.said, 0), 0u) << c.name << ": " << said;
    }
}

TEST(RecordFolder, KeepsEachGameWholeInAPrivateFolderNamedByDate) {
    const fs::path root = scratch("folder");
    const fs::path games = root / "data" / "quillmere" / "games";
    // The clock stands still, so two games get the same date and the folder has to tell them apart
    // by a suffix. The 200 is the number of records to keep, far from being reached here.
    RecordFolder folder(games.string(), [] { return std::string("2026-12-17_14-05-09"); }, 200);
    std::string why;
    ASSERT_TRUE(folder.keep(1, "first\n", why)) << why;
    // The same game number with a longer text replaces the file's contents. Appending would give
    // "first\nfirst\nsecond\n".
    ASSERT_TRUE(folder.keep(1, "first\nsecond\n", why)) << why;
    ASSERT_TRUE(folder.keep(2, "other\n", why)) << why;
    EXPECT_EQ(slurp(games / "2026-12-17_14-05-09.quillmere"), "first\nsecond\n");
    EXPECT_EQ(slurp(games / "2026-12-17_14-05-09_2.quillmere"), "other\n") << "a second game in the same second";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(games)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << "no temporary file stays behind";
    // None of these three folders existed before the first keep, so the private mode is demanded
    // of each level it had to create, not just of the last.
    for (const fs::path& d : {root / "data", root / "data" / "quillmere", games}) {
        struct stat st;
        ASSERT_EQ(stat(d.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
    }
}

TEST(RecordFolder, KeepsTheNewestRecordsAndLeavesOtherFilesAlone) {
    const fs::path dir = scratch("prune");
    for (const char* old : {"2025-01-01_10-00-00", "2025-01-01_10-00-01", "2025-01-02_09-00-00"})
        std::ofstream(dir / (std::string(old) + ".quillmere")) << "x\n";
    std::ofstream(dir / "shared-by-a-friend.quillmere") << "x\n";
    // With a limit of 2, the three old records and the new one make four dated files, so the two
    // oldest go. The file whose name is no date is neither counted nor removed.
    RecordFolder folder(dir.string(), [] { return std::string("2026-12-17_14-05-09"); }, 2);
    std::string why;
    ASSERT_TRUE(folder.keep(1, "new\n", why)) << why;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // The order of a directory listing is unspecified, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2025-01-02_09-00-00.quillmere", "2026-12-17_14-05-09.quillmere",
                                               "shared-by-a-friend.quillmere"}));
}

TEST(RecordFolder, SaysWhyWhenItCannotWrite) {
    const fs::path dir = scratch("blocked");
    // A regular file takes the folder's name, which blocks its creation whatever rights the test
    // runs with.
    std::ofstream(dir / "games") << "a file where the folder should be";
    RecordFolder folder((dir / "games").string(), [] { return std::string("2026-12-17_14-05-09"); }, 200);
    std::string why;
    EXPECT_FALSE(folder.keep(1, "x\n", why));
    EXPECT_NE(why.find("is not a folder"), std::string::npos) << why;
    // The empty path is what default_record_folder returns when it finds no home at all; keep must
    // then report failure and not write to some other place.
    RecordFolder nowhere("", [] { return std::string("x"); }, 200);
    EXPECT_FALSE(nowhere.keep(1, "x\n", why));
}

TEST(RecordFolder, LiesUnderTheDataHome) {
    // An absolute data home wins. One that is unset or relative is passed over in favour of
    // .local/share under the home folder, and with neither there is no folder to name.
    EXPECT_EQ(default_record_folder("/x/data", "/home/a"), "/x/data/quillmere/games");
    EXPECT_EQ(default_record_folder(nullptr, "/home/a"), "/home/a/.local/share/quillmere/games");
    EXPECT_EQ(default_record_folder("relative", "/home/a"), "/home/a/.local/share/quillmere/games");
    EXPECT_EQ(default_record_folder("", ""), "");
}

// ---- The simulator -----------------------------------------------------

struct SimRun {
    // Stays at -1 unless the command ended by a normal exit, so it cannot be mistaken for one of
    // the simulator's statuses 0, 1 and 2.
    int status = -1;
    std::string out, err;
};

// Runs the simulator through the shell and returns its exit status with both output streams. The
// arguments are pasted into the command line as they are, so paths in them must go through quoted
// first. Input comes from /dev/null, so a run cannot wait for the keyboard.
SimRun sim(const std::string& args) {
    static int runs = 0;
    const fs::path base = fs::path(testing::TempDir()) / ("recsim-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    const std::string out = base.string() + ".out", err = base.string() + ".err";
    const std::string cmd = std::string("'") + QM_SIM_PATH + "' " + args + " > '" + out + "' 2> '" + err + "' < /dev/null";
    const int raw = std::system(cmd.c_str());
    SimRun r;
    // std::system returns a wait status, not the exit code, which has to be taken out with
    // WEXITSTATUS and is valid only after a normal exit.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

// Keeps a path with spaces together as one shell argument; the path must not contain a single
// quote itself.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(SimRecords, SelfPlayRecordsVerifyAndAnEditedOneIsNamedByShotAndField) {
    const fs::path dir = scratch("sim");
    const SimRun made = sim("selfplay --games 2 --seed 7 --screen 800x600 --record " + quoted(dir));
    ASSERT_EQ(made.status, 0) << made.err;
    const fs::path first = dir / "seed7-game1.quillmere", second = dir / "seed7-game2.quillmere";
    ASSERT_TRUE(fs::exists(first) && fs::exists(second));

    const SimRun good = sim("verify " + quoted(first) + " " + quoted(second));
    EXPECT_EQ(good.status, 0) << good.err;
    // Reports must come in the order of the arguments. The first game's shot count is pinned,
    // while for the second only the path is, so its length is left open.
    EXPECT_EQ(good.out.rfind(first.string() + ": 1 shot verified\n" + second.string() + ": ", 0), 0u) << good.out;

    GameRecord r = parse_record(slurp(first));
    ShotRecord& s = r.entries[0].shot;
    // Adding -0.0 changes nothing, so the edit moves one resting ball by exactly 0.5.
    s.rest[2].y = -0.0 + s.rest[2].y + 0.5;
    // The hash is made to fit the edited rests. With the old hash the disagreement would lie
    // within the record itself; now it can be found only by playing the shot again.
    s.hash = rest_hash(s.rest, s.shots + s.penalty);
    const fs::path edited = dir / "edited.quillmere";
    std::ofstream(edited) << record_text(r);
    const SimRun bad = sim("verify " + quoted(first) + " " + quoted(edited));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find(edited.string() + ": shot 1 (line 2): rest[2].y: recorded "), std::string::npos) << bad.out;
}

TEST(SimRecords, ABadFileStopsEverythingWithOneLineAndStatus2) {
    const fs::path dir = scratch("simbad");
    const fs::path good = dir / "good.quillmere", cut = dir / "cut.quillmere";
    const std::string text = self_play_records(7).front();
    std::ofstream(good) << text;
    std::ofstream(cut) << text.substr(0, text.size() / 2);
    // verify is given the good file ahead of the cut one, so the empty output proves that the
    // files are all read before any is played. replay gets the cut file alone.
    for (const char* command : {"verify", "replay"}) {
        const SimRun r = sim(std::string(command) + (std::string(command) == "verify" ? " " + quoted(good) : "") + " " +
                          quoted(cut));
        EXPECT_EQ(r.status, 2) << command;
        EXPECT_EQ(r.out, "") << command << ": nothing is played";
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind(std::string("quillmere-sim ") + command + ": " + cut.string() + ": line ", 0), 0u) << r.err;
    }
    const SimRun folder = sim("verify " + quoted(dir));
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "quillmere-sim verify: " + dir.string() + ": is a folder, not a game record\n");
}

TEST(SimRecords, ReplayPrintsEachShotsResultAsRecorded) {
    const fs::path dir = scratch("simreplay");
    const std::string text = self_play_records(11, Screen{}, 1).front();
    std::ofstream(dir / "g.quillmere") << text;
    const SimRun r = sim("replay " + quoted(dir / "g.quillmere"));
    ASSERT_EQ(r.status, 0) << r.err;
    const GameRecord rec = parse_record(text);
    std::istringstream lines(r.out);
    std::size_t i = 0;
    for (std::string line; std::getline(lines, line); ++i) {
        // An assertion, not an expectation: it ends the test before a surplus output line would
        // index past the recorded entries.
        ASSERT_LT(i, rec.entries.size());
        const nlohmann::json j = nlohmann::json::parse(line);
        EXPECT_EQ(j["shot"], rec.entries[i].shot.number);
        EXPECT_EQ(j["hash"], fingerprint_text(rec.entries[i].shot.hash));
        EXPECT_EQ(j["rest"].size(), 4u);
    }
    // The loop compares only the lines that were printed; this check catches output that stops too
    // early.
    EXPECT_EQ(i, rec.entries.size());
}

// ---- The kept corpus ----------------------------------------------------

// Self-play games of several seeds and screens, and games played through the
// window with the mouse and the keyboard. A change of physics shows here as
// a record that no longer plays to its recorded rests.
TEST(RecordCorpus, EveryKeptRecordStillPlaysToItsRecordedRests) {
    const fs::path dir = fs::path(QM_SOURCE_DIR) / "tests" / "data" / "records";
    int files = 0, shots = 0, played_in_window = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != kRecordExtension) continue;  // the folder's README
        SCOPED_TRACE(e.path().filename().string());
        ++files;
        GameRecord r;
        ASSERT_NO_THROW(r = load_record(e.path().string()));
        // The file is read a second time, now with check_on_table as well, and comparing the text
        // puts the reason for a refusal into the failure message.
        ASSERT_EQ(refusal_of_file(e.path()), "");
        // A changed fingerprint fails here even when every rest still agrees, so the kept records
        // and the physics constant have to be changed together.
        EXPECT_EQ(r.header.physics, kPhysicsFingerprint);
        played_in_window += r.header.interactive ? 1 : 0;
        for (const RecordEntry& entry : r.entries) {
            // A retry entry holds no shot to play, so it is neither compared nor counted.
            if (entry.retry) continue;
            ++shots;
            EXPECT_EQ(first_difference(entry.shot, play_recorded_shot(r.header, entry.shot)), "")
                << "shot " << entry.shot.number;
        }
    }
    // These lower bounds keep the test from passing on an empty or thinned-out folder, where the
    // loop would have little or nothing to check.
    EXPECT_GE(files, 8);
    EXPECT_GE(played_in_window, 2) << "the games played in the window with the mouse and with the keys";
    EXPECT_GT(shots, 50);
}

// ---- Fuzz ---------------------------------------------------------------

// Real records changed at random, many times over: each must be read, or
// refused with a RecordError naming a line within the text, never crash or hang.
TEST(RecordFuzz, MutatedRecordsAreReadOrRefusedCleanly) {
    const fs::path dir = fs::path(QM_SOURCE_DIR) / "tests" / "data" / "records";
    std::vector<std::string> seeds;
    // The size limit leaves out the longest records, which keeps 4000 rounds of copying and
    // parsing short.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == kRecordExtension && fs::file_size(e.path()) < 40000) seeds.push_back(slurp(e.path()));
    // Seeds are picked by index, so their order must not depend on the directory listing. Together
    // with the fixed random seed this gives the same mutations on each run, as long as the corpus
    // is unchanged.
    std::sort(seeds.begin(), seeds.end());
    ASSERT_FALSE(seeds.empty());
    // Numbers too large for a double, the smallest double above zero, integers one step outside
    // the 32-bit range, values of the wrong type, nesting that is never closed, and bytes that are
    // not valid UTF-8.
    const char* const tokens[] = {"1e999", "-1e999", "1e308", "-0.0", "0", "null", "true", "[]", "{}", "\"\"",
                                  "2147483648", "-2147483649", "1e15", "4.9e-324", "\"\\u0000\"", "[[[[[[[[", "\xff\xfe"};
    SplitMix64 rnd(20261217);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string t = seeds[rnd.next() % seeds.size()];
        const int edits = 1 + static_cast<int>(rnd.next() % 3);
        // One to three edits, each working on the result of the one before. An edit can leave the
        // text empty, and the loop must then stop because the next position is taken modulo its
        // size.
        for (int k = 0; k < edits && !t.empty(); ++k) {
            const std::size_t at = rnd.next() % t.size();
            switch (rnd.next() % 7) {
                case 0: t[at] = static_cast<char>(rnd.next() % 256); break;
                case 1: t.erase(at, 1 + rnd.next() % 40); break;
                case 2: t.resize(at); break;
                case 3: {  // a number or value replaced by an extreme one
                    // The span runs from the last colon at or before the position to the next
                    // delimiter. In "a":12, a position on the 1 replaces 12; in "a":[1,2,3] a
                    // position on the 2 replaces [1,2 and so breaks the array too.
                    const std::size_t end = t.find_first_of(",]}", at);
                    const std::size_t start = t.rfind(':', at);
                    if (start != std::string::npos && end != std::string::npos && start < end)
                        t.replace(start + 1, end - start - 1, tokens[rnd.next() % std::size(tokens)]);
                    break;
                }
                case 4: {  // a line repeated
                    // The copy includes its line end and goes in right after the original: with
                    // "h\na\nb\n" and the position on a, "a\n" is inserted before b. The first
                    // line has no line end before it, so it is not repeated this way.
                    const std::size_t s = t.rfind('\n', at), e = t.find('\n', at);
                    if (s != std::string::npos && e != std::string::npos) t.insert(e + 1, t.substr(s + 1, e - s));
                    break;
                }
                case 5: {  // a digit changed: the hash no longer agrees, or a ball moves
                    // The new digit may equal the old one, which leaves the text as it was.
                    const std::size_t d = t.find_first_of("0123456789", at);
                    if (d != std::string::npos) t[d] = static_cast<char>('0' + rnd.next() % 10);
                    break;
                }
                default: t.insert(at, tokens[rnd.next() % std::size(tokens)]); break;
            }
        }
        try {
            // The same two steps as for a file on disc, but from memory. An exception other than
            // RecordError is not caught below and so fails the test.
            check_on_table(parse_record(t));
            ++accepted;
        } catch (const RecordError& e) {
            ++refused;
            const std::size_t lines = static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')) + 1;
            // The line named may lie at most one beyond the counted lines.
            EXPECT_LE(e.line, lines + 1) << e.message;
            EXPECT_FALSE(e.message.empty());
        }
    }
    // Both bounds matter: many refusals show that the mutations do damage, and at least one
    // acceptance shows that the reader does not simply refuse everything.
    EXPECT_GT(refused, 3000);
    EXPECT_GT(accepted, 0) << "some mutations (a digit of a number that nothing checks) leave a record that reads";
}

}  // namespace
}  // namespace qm
