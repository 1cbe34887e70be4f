// The game's command line: how its arguments are read (its own options,
// Qt's, a game record named alone), and the real program run from a
// terminal with no display, where --help, --version and every refusal must
// work before any window system is asked for; --help agrees with the manual
// page, and the bash completion offers what --help lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "../core/command_line_fixture.h"
#include "qt/command_line.h"
#include "version.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using cli::ProgramRun;
using Ask = GameArguments::Ask;

// These paths point into the source tree through a macro set at build time, so the tests read the
// page, the completion and the record as they stand there, not installed copies.
const std::string kManPage = std::string(QM_SOURCE_DIR) + "/man/quillmere.6.in";
const std::string kCompletion = std::string(QM_SOURCE_DIR) + "/data/bash-completion/quillmere";
const std::string kRecord = std::string(QM_SOURCE_DIR) + "/tests/data/records/seed7-game1.quillmere";

// One command line and everything the reader must make of it. All four results are compared in
// each case, so a refused line must also leave the replay empty and the self-play switch off.
struct Read {
    const char* name;
    QStringList args;  // after the program's name
    Ask ask;
    QString replay;
    bool record_self_play;
    std::string refusal;
};
// GoogleTest calls this to describe a failing case; without it the struct would be printed as raw
// bytes.
void PrintTo(const Read& c, std::ostream* os) { *os << c.name; }

class GameArgumentsRead : public testing::TestWithParam<Read> {};

TEST_P(GameArgumentsRead, GiveWhatTheProgramDoesOrWhyItRefuses) {
    const Read& c = GetParam();
    // The program's name goes first, as in a real argument list, and the reader must not take it
    // for a record.
    const GameArguments a = read_game_arguments(QStringList{"quillmere"} + c.args);
    EXPECT_EQ(a.ask, c.ask);
    EXPECT_EQ(a.replay.toStdString(), c.replay.toStdString());
    EXPECT_EQ(a.record_self_play, c.record_self_play);
    EXPECT_EQ(a.refusal, c.refusal);
}

// The rows fix how arguments are told apart. In the row with Qt's options, offscreen, :1 and
// Fusion are used up as values and -reverse takes none, which leaves g.quillmere as the one
// record. Unknown options are gathered before refusing and named without their values: -x,
// --bogus=1 and -fast give "-x, --bogus and -fast".
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GameArgumentsRead,
    testing::Values(
        Read{"nothing_plays", {}, Ask::play, "", false, ""},
        Read{"a_record_named_alone_is_played_back", {"/home/p/g.quillmere"}, Ask::play, "/home/p/g.quillmere", false, ""},
        Read{"any_file_named_alone_is_taken_for_a_record", {"notes.txt"}, Ask::play, "notes.txt", false, ""},
        Read{"replay_takes_the_next_argument", {"--replay", "g.quillmere"}, Ask::play, "g.quillmere", false, ""},
        Read{"replay_takes_a_value_after_an_equals_sign", {"--replay=g.quillmere"}, Ask::play, "g.quillmere", false, ""},
        Read{"one_dash_reads_as_two", {"-replay", "g.quillmere", "-record-self-play"}, Ask::play, "g.quillmere", true,
             ""},
        Read{"after_two_dashes_a_record_may_start_with_a_dash", {"--", "-g.quillmere"}, Ask::play, "-g.quillmere", false,
             ""},
        Read{"record_self_play", {"--record-self-play"}, Ask::play, "", true, ""},
        Read{"qt_options_and_their_values_are_not_records",
             {"-platform", "offscreen", "-display", ":1", "-style", "Fusion", "-reverse", "--session=s", "g.quillmere"},
             Ask::play, "g.quillmere", false, ""},
        Read{"help", {"--help"}, Ask::help, "", false, ""},
        Read{"h_is_help", {"-h"}, Ask::help, "", false, ""},
        Read{"help_with_other_good_arguments", {"g.quillmere", "--help"}, Ask::help, "", false, ""},
        Read{"version", {"--version"}, Ask::version, "", false, ""},
        Read{"an_unknown_option", {"--bogus"}, Ask::refused, "", false, "unknown option --bogus"},
        Read{"unknown_options_as_written", {"-x", "--bogus=1", "g.quillmere", "-fast"}, Ask::refused, "", false,
             "unknown options -x, --bogus and -fast"},
        Read{"an_unknown_option_wins_over_help", {"--help", "--bogus"}, Ask::refused, "", false, "unknown option --bogus"},
        Read{"replay_without_its_record", {"--replay"}, Ask::refused, "", false, "--replay needs a value (--replay FILE)"},
        Read{"replay_with_an_empty_value", {"--replay="}, Ask::refused, "", false, "--replay needs a value (--replay FILE)"},
        Read{"a_qt_option_without_its_value", {"-platform"}, Ask::refused, "", false,
             "-platform needs a value (-platform NAME[:OPTIONS])"},
        Read{"a_value_given_to_a_switch", {"--record-self-play=yes"}, Ask::refused, "", false,
             "--record-self-play takes no value"},
        Read{"two_records", {"a.quillmere", "b.quillmere"}, Ask::refused, "", false,
             "unexpected argument 'b.quillmere': one game record at a time"},
        Read{"a_record_beside_replay", {"--replay", "a.quillmere", "b.quillmere"}, Ask::refused, "", false,
             "unexpected argument 'b.quillmere': one game record at a time"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only Qt's own options are split: -platform=offscreen becomes two arguments, while
// --replay=a=b.quillmere stays whole, and so does x=y.quillmere, which is no option at all. The
// two dashes and what follows them are dropped, so the last -display=:1 never reaches Qt.
TEST(QtArguments, SplitAQtOptionsValueAfterAnEqualsSignAndStopBeforeTwoDashes) {
    std::vector<std::string> given = {"quillmere", "-platform=offscreen", "--style=Fusion", "--replay=a=b.quillmere",
                                      "-reverse",  "x=y.quillmere",       "--",             "-display=:1"};
    std::vector<char*> argv;
    // The pointers lead into the strings' own buffers, so the vector of strings must stay
    // unchanged until the call is over.
    for (std::string& a : given) argv.push_back(a.data());
    EXPECT_EQ(qt_arguments(static_cast<int>(argv.size()), argv.data()),
              (std::vector<std::string>{"quillmere", "-platform", "offscreen", "--style", "Fusion",
                                        "--replay=a=b.quillmere", "-reverse", "x=y.quillmere"}));
}

// A function rather than a constant like the paths above, since applicationDirPath needs a
// QCoreApplication, which need not exist yet while constants are initialised. The program is
// looked for beside the test's own binary.
std::string game() { return QCoreApplication::applicationDirPath().toStdString() + "/quillmere"; }

// Runs the built program as a separate process and hands back its status, output and error text.
// Each test gets a fresh home folder, removed afterwards even when an assertion stopped the test.
struct GameProgram : testing::Test {
    // The process number keeps test processes running at the same time out of each other's folder.
    fs::path home = fs::path(testing::TempDir()) / ("game-cli-" + std::to_string(getpid()));
    void SetUp() override {
        ASSERT_TRUE(fs::exists(game())) << "build the quillmere program first";
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }
    // The game run with no display and a home of its own; `env` adds to its environment.
    ProgramRun run(const std::vector<std::string>& args, const std::string& env = "") const {
        // Empty XDG variables count as unset, so the defaults under HOME apply and the player's
        // own settings stay out of reach. The home path is quoted because the assignments travel
        // as one string parted by spaces, which is also why `env` can simply be joined on at the
        // end.
        return cli::run_without_display(game(), args,
                                        "HOME=" + cli::quoted(home.string()) + " XDG_CONFIG_HOME= XDG_DATA_HOME= " + env);
    }
    // Started offscreen, "Exit" pressed by itself soon after start-up.
    ProgramRun played(const std::vector<std::string>& args) const {
        // Without this the program would wait for a player and the test would hang.
        return run(args, "QUILLMERE_QUIT_AFTER_MS=300");
    }
};

TEST_F(GameProgram, HelpListsEveryOptionTheManualPageDescribesOnStandardOutputWithNoDisplay) {
    const ProgramRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Both sides are option lists taken from text, so an option added to the help but not to the
    // manual page, or the other way round, fails here.
    EXPECT_EQ(cli::help_options(r.out), cli::man_options(kManPage)) << r.out;
    for (const std::string& line : cli::lines_of(r.out)) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(run({"-h"}).out, r.out);
}

TEST_F(GameProgram, VersionNamesTheGameAndItsVersionWithNoDisplay) {
    const ProgramRun r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    // The whole output is compared, so nothing may be printed before or after this line.
    EXPECT_EQ(r.out, std::string("quillmere ") + kVersion + "\n");
    EXPECT_EQ(r.err, "");
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* said;  // the whole of standard error
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// GameProgram already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GameRefuses : public GameProgram, public testing::WithParamInterface<Refusal> {};

// Offscreen would open a window: a refusal must come before it.
TEST_P(GameRefuses, InOneLineWithStatusTwoBeforeAnyWindowOpens) {
    const Refusal& c = GetParam();
    // The first round has no display at all. In the second a window could open and the program
    // would quit by itself, so status 2 there shows that the refusal did not hang on the display
    // being absent.
    for (const std::string env : {"", "QT_QPA_PLATFORM=offscreen QUILLMERE_QUIT_AFTER_MS=0"}) {
        const ProgramRun r = run(c.args, env);
        EXPECT_EQ(r.status, 2) << env;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.said) + "\n") << env;
    }
}

// The first three are faults of the command line and point to --help. The record that is not there
// is a well-formed command line, so its message carries the system's reason instead, yet it ends
// with the same status.
INSTANTIATE_TEST_SUITE_P(
    Refused, GameRefuses,
    testing::Values(
        Refusal{"an_unknown_option", {"--bogus"}, "quillmere: unknown option --bogus; see 'quillmere --help'"},
        Refusal{"a_missing_record", {"--replay"},
                "quillmere: --replay needs a value (--replay FILE); see 'quillmere --help'"},
        Refusal{"a_missing_display_name", {"-display"},
                "quillmere: -display needs a value (-display DISPLAY); see 'quillmere --help'"},
        Refusal{"a_record_named_alone_that_is_not_there", {"nothere.quillmere"},
                "quillmere: nothere.quillmere: cannot be opened: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameProgram, WithNoDisplayAndNoOptionsSaysThereIsNoDisplay) {
    const ProgramRun r = run({});
    // Status 1 keeps this apart from the 2 of a refused command line.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quillmere: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
}

TEST_F(GameProgram, PlaysARecordNamedAloneAsAFileManagerPassesIt) {
    const ProgramRun r = played({"-platform", "offscreen", kRecord});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

struct QtOptionCase {
    const char* name;
    std::vector<std::string> args;
    // An empty text is found at position 0 of any string, so for those rows the status alone
    // decides.
    const char* qt_says;  // a part of what Qt writes on standard error, or "" when it says nothing
};
void PrintTo(const QtOptionCase& c, std::ostream* os) { *os << c.name; }

class QtOptionsGiven : public GameProgram, public testing::WithParamInterface<QtOptionCase> {};

// Qt names a style it does not know on standard error and goes on with another, so the complaint
// about 'nosuchstyle' proves that the option got through while the status stays 0.
TEST_P(QtOptionsGiven, ReachQt) {
    const QtOptionCase& c = GetParam();
    const ProgramRun r = played(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.qt_says), std::string::npos) << r.err;
}

// With no display, only the platform option can let the game start at all.
INSTANTIATE_TEST_SUITE_P(
    Qt, QtOptionsGiven,
    testing::Values(QtOptionCase{"platform", {"-platform", "offscreen"}, ""},
                    QtOptionCase{"platform_with_two_dashes_and_an_equals_sign", {"--platform=offscreen"}, ""},
                    QtOptionCase{"style", {"-platform", "offscreen", "-style", "nosuchstyle"}, "'nosuchstyle'"},
                    QtOptionCase{"style_with_an_equals_sign", {"-platform=offscreen", "-style=nosuchstyle"},
                                 "'nosuchstyle'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Drops order and repeats, so that completions can be compared with the help's options as sets.
std::set<std::string> as_set(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

TEST(GameCompletion, OffersTheGamesOptionsAfterTwoDashesAndQtsAfterOne) {
    const std::set<std::string> listed = cli::help_options(game_help());
    std::set<std::string> two, one;
    // rfind with position 0 tests only the beginning: --help goes to the first set and -platform
    // to the second.
    for (const std::string& o : listed) (o.rfind("--", 0) == 0 ? two : one).insert(o);
    EXPECT_EQ(as_set(cli::completions(kCompletion, "_quillmere", {"quillmere", "--"})), two);
    std::set<std::string> all = two;
    all.insert(one.begin(), one.end());
    // A single dash begins both kinds, so the union of the two sets is expected.
    EXPECT_EQ(as_set(cli::completions(kCompletion, "_quillmere", {"quillmere", "-"})), all);
    EXPECT_EQ(cli::completions(kCompletion, "_quillmere", {"quillmere", "-platform", "off"}),
              std::vector<std::string>{"offscreen"});
}

TEST(GameCompletion, OffersGameRecordsAndFoldersAloneAndAfterReplay) {
    const fs::path dir = fs::path(testing::TempDir()) / ("game-complete-" + std::to_string(getpid()));
    fs::create_directories(dir / "games");
    for (const char* f : {"a game.quillmere", "notes.txt"}) std::ofstream(dir / f) << "x";
    // The name with a space must arrive as one completion, not two, and notes.txt must be held
    // back; a folder is offered because records may lie inside it.
    const std::set<std::string> records = {"a game.quillmere", "games"};
    EXPECT_EQ(as_set(cli::completions(kCompletion, "_quillmere", {"quillmere", ""}, dir)), records);
    EXPECT_EQ(as_set(cli::completions(kCompletion, "_quillmere", {"quillmere", "--replay", ""}, dir)), records);
    // Bash breaks words at an equals sign, so a typed --replay= reaches the completion as these
    // three words, the last still empty.
    EXPECT_EQ(as_set(cli::completions(kCompletion, "_quillmere", {"quillmere", "--replay", "=", ""}, dir)), records);
    // Reached even after a mismatch above, because EXPECT notes a failure and goes on.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
