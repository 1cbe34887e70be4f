// quillmere-sim's command line as a user meets it from a terminal with no
// display: --help and --version on standard output, every refusal one line
// naming what is wrong with a pointer to --help and status 2, --help and the
// manual page listing the same commands and options, and the bash
// completion offering them.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "command_line_fixture.h"
#include "version.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using cli::ProgramRun;

// QM_SOURCE_DIR is set by the build, so the tests read the manual page and the completion from the
// source tree and not from any installed copy.
const std::string kManPage = std::string(QM_SOURCE_DIR) + "/man/quillmere-sim.6.in";
const std::string kCompletion = std::string(QM_SOURCE_DIR) + "/data/bash-completion/quillmere-sim";

// QM_SIM_PATH names the program under test. Standard output, standard error and the exit status
// come back as separate fields, so a message on the wrong stream shows up as a failure.
ProgramRun sim(const std::vector<std::string>& args) { return cli::run_without_display(QM_SIM_PATH, args); }

// A set drops order and repeats, so a comparison through it checks which words are offered, not
// how they are sorted or whether one comes twice.
std::set<std::string> as_set(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

// The help and the manual page are compared as sets of words read from each, so a command or
// option added to one alone fails here. The short -h must print exactly what --help does.
TEST(SimHelp, ListsEveryCommandAndOptionOnStandardOutputAndExitsZero) {
    const ProgramRun r = sim({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(cli::help_words(r.out, "Commands:"), cli::man_commands(kManPage));
    EXPECT_EQ(cli::help_options(r.out), cli::man_options(kManPage)) << r.out;
    EXPECT_EQ(sim({"-h"}).out, r.out);
}

TEST(SimHelp, OfACommandGivesItsUsageAndTheOptionsTheProgramsHelpListsForIt) {
    const std::string all = sim({"--help"}).out;
    for (const char* command : {"shot", "layout", "selfplay", "verify", "replay"}) {
        const ProgramRun r = sim({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_EQ(r.err, "") << command;
        // Searching backwards from position 0 can match only at position 0, so this is a prefix
        // test: the output must open with the usage line. The space after the command's name
        // demands that something follows it there.
        EXPECT_EQ(r.out.rfind(std::string("Usage: quillmere-sim ") + command + " ", 0), 0u) << r.out;
        std::set<std::string> expected = cli::help_options(all, std::string("Options of ") + command + ":");
        // The command's own help also lists the help option itself, which is added by hand to what
        // the program's help gives under "Options of" that command.
        expected.insert({"-h", "--help"});
        EXPECT_EQ(cli::help_options(r.out), expected) << command;
    }
    // --help wins wherever it stands before "--", even after a bad argument.
    EXPECT_EQ(sim({"selfplay", "--games", "ten", "--help"}).out, sim({"selfplay", "--help"}).out);
}

TEST(SimHelp, EveryLineOfTheHelpFitsAnEightyColumnTerminal) {
    // The first element spells out its type so that the list's element type can be deduced; the
    // second then converts to it. The limit counts bytes, and a line of exactly 80 passes.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"selfplay", "--help"}})
        for (const std::string& line : cli::lines_of(sim(args).out)) EXPECT_LE(line.size(), 80u) << line;
}

// One refused command line. The arguments leave out the program's name, and the expected message
// leaves out the final newline, which the test adds.
struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* said;  // the whole of standard error
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its reports, in
// place of a dump of the struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class SimArguments : public testing::TestWithParam<Refusal> {};

TEST_P(SimArguments, AreRefusedInOneLineThatPointsToHelpWithStatusTwo) {
    const Refusal& c = GetParam();
    const ProgramRun r = sim(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The comparison is of the whole text, so a second line, a missing newline or any extra
    // warning fails the case.
    EXPECT_EQ(r.err, std::string(c.said) + "\n");
}

// Until a command is recognised the message starts with the program's name alone and points to the
// general help; after that it names the command and points to that command's help. Unknown options
// are gathered into one message without their values, so --slow=2 appears as --slow. The case
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Refused, SimArguments,
    testing::Values(
        Refusal{"no_command", {}, "quillmere-sim: no command given; see 'quillmere-sim --help'"},
        Refusal{"an_unknown_command", {"bounce"}, "quillmere-sim: unknown command 'bounce'; see 'quillmere-sim --help'"},
        Refusal{"an_unknown_option_before_the_command",
                {"--bogus", "selfplay"},
                "quillmere-sim: unknown option --bogus; see 'quillmere-sim --help'"},
        Refusal{"more_after_version", {"--version", "extra"},
                "quillmere-sim: unexpected argument 'extra'; see 'quillmere-sim --help'"},
        Refusal{"an_unknown_option_last_is_not_taken_for_one_lacking_its_value",
                {"selfplay", "--games", "1", "--seed", "1", "--bogus"},
                "quillmere-sim selfplay: unknown option --bogus; see 'quillmere-sim selfplay --help'"},
        Refusal{"every_unknown_option_named_together",
                {"selfplay", "--fast", "--games", "1", "--seed", "1", "--slow=2", "--quiet"},
                "quillmere-sim selfplay: unknown options --fast, --slow and --quiet; "
                "see 'quillmere-sim selfplay --help'"},
        Refusal{"a_missing_value_names_its_option",
                {"selfplay", "--games", "1", "--seed"},
                "quillmere-sim selfplay: --seed needs a value (--seed S); see 'quillmere-sim selfplay --help'"},
        Refusal{"a_value_given_to_a_switch",
                {"selfplay", "--games", "1", "--seed", "1", "--check=yes"},
                "quillmere-sim selfplay: --check takes no value; see 'quillmere-sim selfplay --help'"},
        Refusal{"a_bad_value", {"selfplay", "--games=ten", "--seed", "1"},
                "quillmere-sim selfplay: --games must be a whole number of at least 1, not 'ten'; "
                "see 'quillmere-sim selfplay --help'"},
        Refusal{"an_argument_to_selfplay", {"selfplay", "--games", "1", "--seed", "1", "7"},
                "quillmere-sim selfplay: unexpected argument '7'; see 'quillmere-sim selfplay --help'"},
        Refusal{"an_argument_to_shot", {"shot", "shot.json"},
                "quillmere-sim shot: unexpected argument 'shot.json'; see 'quillmere-sim shot --help'"},
        Refusal{"an_option_to_layout", {"layout", "--screen", "1024x768"},
                "quillmere-sim layout: unknown option --screen; see 'quillmere-sim layout --help'"},
        Refusal{"verify_without_a_record", {"verify"},
                "quillmere-sim verify: missing the game record FILE to verify; see 'quillmere-sim verify --help'"},
        Refusal{"an_option_to_verify", {"verify", "--quick", "game.quillmere"},
                "quillmere-sim verify: unknown option --quick; see 'quillmere-sim verify --help'"},
        Refusal{"replay_of_two_records", {"replay", "a.quillmere", "b.quillmere"},
                "quillmere-sim replay: unexpected argument 'b.quillmere'; see 'quillmere-sim replay --help'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimArgumentsAccepted, AValueAfterAnEqualsSignIsTheSameAsAfterASpace) {
    // Two games give three lines, one for each game and then the summary. The fixed seed makes the
    // game lines repeat from run to run, so they can be compared exactly.
    std::vector<std::string> spaced = cli::lines_of(sim({"selfplay", "--games", "2", "--seed", "5", "--trails", "0"}).out);
    std::vector<std::string> joined = cli::lines_of(sim({"selfplay", "--games=2", "--seed=5", "--trails=0"}).out);
    // These stop the test on a wrong count, since removing the last line of an empty list would be
    // undefined.
    ASSERT_EQ(spaced.size(), 3u);
    ASSERT_EQ(joined.size(), 3u);
    spaced.pop_back();  // the summary, with the run's time
    joined.pop_back();
    EXPECT_EQ(joined, spaced);
}

TEST(SimArgumentsAccepted, AfterTwoDashesARecordMayBeNamedWithADash) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::path(testing::TempDir()) / ("sim-dash-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(QM_SOURCE_DIR) / "tests/data/records/seed5-game1.quillmere", dir / "-kept.quillmere",
                  fs::copy_options::overwrite_existing);
    // The record must be named by a bare word starting with a dash, which a full path would not
    // be, so a shell first changes into the folder. After -c and its script, the next argument
    // becomes $0, here the folder, and the one after it $1, the program. The quotes keep paths
    // with spaces whole, and exec makes the status the program's own.
    const ProgramRun r = cli::run_without_display("/bin/sh", {"-c", "cd \"$0\" && exec \"$1\" verify -- -kept.quillmere",
                                                       dir.string(), QM_SIM_PATH});
    // EXPECT, unlike ASSERT, lets the test go on after a failure, so the folder is still removed
    // below.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("-kept.quillmere: ", 0), 0u) << r.out;
    fs::remove_all(dir);
}

TEST(SimVersion, NamesTheProgramAndItsVersionWithNoDisplay) {
    const ProgramRun r = sim({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("quillmere-sim ") + kVersion + "\n");
    EXPECT_EQ(r.err, "");
}

TEST(SimCompletion, OffersTheCommandsOfTheHelpAndItsOptionsAtTheFirstWord) {
    const std::string help = sim({"--help"}).out;
    std::set<std::string> expected = cli::help_words(help, "Commands:");
    // The short -h is left out, because the completion offers long options only.
    expected.insert({"--help", "--version"});
    // The last word is the one being completed; empty, it stands for a cursor after a space with
    // nothing typed yet.
    EXPECT_EQ(as_set(cli::completions(kCompletion, "_quillmere_sim", {"quillmere-sim", ""})), expected);
    EXPECT_EQ(cli::completions(kCompletion, "_quillmere_sim", {"quillmere-sim", "se"}),
              std::vector<std::string>{"selfplay"});
}

TEST(SimCompletion, OffersEachCommandsOwnOptions) {
    for (const char* command : {"shot", "layout", "selfplay", "verify", "replay"}) {
        std::set<std::string> expected = cli::help_options(sim({command, "--help"}).out);
        // The command's help lists -h, but the completion does not offer it.
        expected.erase("-h");
        EXPECT_EQ(as_set(cli::completions(kCompletion, "_quillmere_sim", {"quillmere-sim", command, "-"})), expected)
            << command;
    }
    // An option that takes one of a few fixed values has them offered; a free number such as the
    // seed gets no suggestions.
    EXPECT_EQ(cli::completions(kCompletion, "_quillmere_sim", {"quillmere-sim", "selfplay", "--trails", ""}),
              (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(cli::completions(kCompletion, "_quillmere_sim", {"quillmere-sim", "selfplay", "--seed", ""}),
              std::vector<std::string>{});
}

TEST(SimCompletion, OffersGameRecordsAndFoldersButNoOtherFilesToVerifyAndReplay) {
    const fs::path dir = fs::path(testing::TempDir()) / ("sim-complete-" + std::to_string(getpid()));
    fs::create_directories(dir / "games");
    // The name with a space must come back as one entry, not two. Each temporary stream is closed
    // at the end of its statement, so the files exist before the completion runs.
    for (const char* f : {"a game.quillmere", "notes.txt", "shot.json"}) std::ofstream(dir / f) << "x";
    for (const char* command : {"verify", "replay"})
        EXPECT_EQ(as_set(cli::completions(kCompletion, "_quillmere_sim", {"quillmere-sim", command, ""}, dir)),
                  (std::set<std::string>{"a game.quillmere", "games"}))
            << command;
    // Here the folder is offered but the existing game record is not, unlike for verify and
    // replay.
    EXPECT_EQ(cli::completions(kCompletion, "_quillmere_sim", {"quillmere-sim", "selfplay", "--record", ""}, dir),
              std::vector<std::string>{"games"});
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
