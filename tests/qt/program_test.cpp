// The real program started offscreen with a hostile or missing home folder: it
// starts, says once when it cannot keep the preferences, and "Exit" (pressed
// by itself after start-up) ends it at once with the preferences saved where
// they can be. Started with no display to open, it says so in one line and
// ends with status 1.
#include <gtest/gtest.h>

#include <ostream>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace qm {
namespace {

// The defaults describe a game that never started or had to be killed: launch() returns them
// untouched on both paths, so a test asserts finished before it trusts the exit code or the lines.
struct Outcome {
    bool finished = false;
    int exit_code = -1;
    QStringList messages;  // the program's own lines on standard error
    QStringList errors;    // every line on standard error
};

// Each test gets a new fixture and with it a temporary folder of its own, so no run sees the
// preferences another one left. Tests write "@" for that folder and pass the path through at()
// before use.
struct Program : ::testing::Test {
    QTemporaryDir dir;
    // replace() changes its string in place, hence the copy. With the folder /tmp/x, "@/home"
    // becomes "/tmp/x/home" and "@" alone becomes "/tmp/x".
    QString at(const QString& s) const { return QString(s).replace("@", dir.path()); }

    // The game is looked for beside the test program, so the folder the tests are started from
    // does not matter.
    static QString game() { return QCoreApplication::applicationDirPath() + "/quillmere"; }

    // Runs the game with HOME, USER and XDG_CONFIG_HOME as given (null: unset).
    Outcome run(const char* home, const char* xdg, bool user = true) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All four are removed before any is set, so a null argument really means unset and the
        // tester's own home cannot leak in. LOGNAME is not put back.
        for (const char* v : {"HOME", "USER", "LOGNAME", "XDG_CONFIG_HOME"}) env.remove(v);
        if (home) env.insert("HOME", at(home));
        if (xdg) env.insert("XDG_CONFIG_HOME", at(xdg));
        if (user) env.insert("USER", "player");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return launch(env);
    }
    // The environment is taken by value, so the variable added here stays out of the caller's
    // copy.
    Outcome launch(QProcessEnvironment env, const QStringList& arguments = {}) {
        env.insert("QUILLMERE_QUIT_AFTER_MS", "300");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(game(), arguments);
        Outcome r;
        // A program that does not start within ten seconds gives the default outcome, with
        // finished false.
        if (!p.waitForStarted(10000)) return r;
        r.finished = p.waitForFinished(30000);
        // A game that has not ended by itself after thirty seconds is killed and waited for, so
        // that no process is left running when p is destroyed. Its output is not read, so both
        // lists stay empty.
        if (!r.finished) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        // A crash counts as finished too, but exitCode() means something only after a normal exit.
        // A crash is therefore given as -1, which no test expects.
        r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Splitting leaves an empty piece after the last newline, which the isEmpty() check drops.
        // A line of the game's own lands in both lists: "warning\nquillmere: x\n" gives one
        // message and two errors.
        for (const QString& line : QString::fromLocal8Bit(p.readAllStandardError()).split('\n')) {
            if (line.startsWith("quillmere:")) r.messages << line;
            if (!line.isEmpty()) r.errors << line;
        }
        return r;
    }
    // A failed assertion here keeps the test body from running, so a program that was not built
    // shows up as that and not as a game that never finished.
    void SetUp() override { ASSERT_TRUE(QFileInfo(game()).isExecutable()) << "build the quillmere program first"; }
    QByteArray contents(const QString& f) const {
        QFile file(at(f));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // The parent folders are made first, since opening a file for writing does not create them.
    // The file is closed on return, so the text is on disk before a game is launched.
    void make(const QString& f, const QByteArray& text) {
        QDir().mkpath(QFileInfo(at(f)).absolutePath());
        QFile file(at(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// home, xdg and user go to run() as they are, so null means unset and "@" may be used. name
// becomes part of the test's name and must keep to letters, digits and underscores; reason may
// stand anywhere in the message.
struct NoHome {
    const char* name;
    const char* home;
    const char* xdg;
    bool user;
    const char* reason;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of NoHome.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const NoHome& c, std::ostream* os) { *os << c.name; }

class WithoutAHome : public Program, public ::testing::WithParamInterface<NoHome> {};

TEST_P(WithoutAHome, PlaysWithoutPreferencesSaysSoOnceAndExitEndsIt) {
    const NoHome& c = GetParam();
    // Both files are made for every row, though each serves just one: the first stands where a
    // config folder is named, the second blocks the making of .config in its home.
    make("@/file", "a file, not a folder\n");
    make("@/dotconfig_file/.config", "a file, not a folder\n");
    const Outcome r = run(c.home, c.xdg, c.user);
    ASSERT_TRUE(r.finished) << "Exit ended the game";
    EXPECT_EQ(r.exit_code, 0);
    // This must be an assertion that stops the test, since the next lines index the first message.
    ASSERT_EQ(r.messages.size(), 1) << r.messages.join('\n').toStdString();
    EXPECT_TRUE(r.messages[0].startsWith("quillmere: preferences will not be kept: ")) << r.messages[0].toStdString();
    EXPECT_TRUE(r.messages[0].contains(c.reason)) << r.messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(at("@/nowhere"))) << "no folder is made for a home that is not there";
    EXPECT_EQ(contents("@/dotconfig_file/.config"), "a file, not a folder\n");
}

// The first two rows differ only in USER and expect the same reason: a user name does not stand in
// for a missing HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, WithoutAHome,
    ::testing::Values(NoHome{"home_unset", nullptr, nullptr, true, "HOME is not set"},
                      NoHome{"home_user_and_xdg_unset", nullptr, nullptr, false, "HOME is not set"},
                      NoHome{"home_that_does_not_exist", "@/nowhere", nullptr, true, "is not a folder"},
                      NoHome{"xdg_config_home_that_is_a_file", "@", "@/file", true, "XDG_CONFIG_HOME"},
                      NoHome{"config_folder_that_cannot_be_made", "@/dotconfig_file", nullptr, true,
                             ".config is not a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Program, AFreshHomeGetsTheDefaultPreferencesSavedAtExitWithoutAWord) {
    // Only the home itself is made, so .config and the folder in it have to come from the game.
    // The file is compared whole, so a new key or a changed default must be entered in each test
    // that spells it out.
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    const Outcome r = run("@/home", nullptr);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
    EXPECT_EQ(contents("@/home/.config/quillmere/quillmere.conf"),
              "[General]\npocket_size=1192\nball_size=397\ntrails=1\nsmooth_motion=1\nsound=0\nmono=0\nvolume=80\n");
}

TEST_F(Program, AConfigFolderThatIsNotThereYetIsMadeForThePlayerAloneAtExit) {
    const Outcome r = run("@", "@/fresh/config");
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
    EXPECT_EQ(contents("@/fresh/config/quillmere/quillmere.conf"),
              "[General]\npocket_size=1192\nball_size=397\ntrails=1\nsmooth_motion=1\nsound=0\nmono=0\nvolume=80\n");
    // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else, so zero means neither
    // can read, write or enter. The owner's bits lie above the mask: 0x7700 & 0x0077 is 0. The
    // parents are checked as well as the last folder.
    for (const char* folder : {"@/fresh", "@/fresh/config", "@/fresh/config/quillmere"})
        EXPECT_EQ(QFileInfo(at(folder)).permissions() & 0x0077, 0) << folder << " is the player's alone";
}

TEST_F(Program, KeepsThePreferencesFromOneRunToTheNext) {
    // The four values differ from the defaults, so saving defaults would be noticed. The three
    // keys left out must come back with theirs: 0, 0 and 80.
    make("@/xdg/quillmere/quillmere.conf",
         "[General]\npocket_size=1300\nball_size=435\ntrails=0\nsmooth_motion=0\n");
    const Outcome r = run(nullptr, "@/xdg");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
    // The sliders and the choices took the stored values at start-up: Exit saves the same.
    EXPECT_EQ(contents("@/xdg/quillmere/quillmere.conf"),
              "[General]\npocket_size=1300\nball_size=435\ntrails=0\nsmooth_motion=0\nsound=0\nmono=0\nvolume=80\n");
}

TEST_F(Program, AStoreThatIsAFolderGivesTheDefaultsAndExitStillEndsTheGame) {
    // A folder in the file's place can be neither read nor written as a file, hence two messages
    // in this order: one for the reading at start-up, one for the saving at exit.
    ASSERT_TRUE(QDir(dir.path()).mkpath("xdg/quillmere/quillmere.conf"));
    const Outcome r = run("@", "@/xdg");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.messages.size(), 2) << r.messages.join('\n').toStdString();
    EXPECT_TRUE(r.messages[0].contains("starting with the defaults")) << r.messages[0].toStdString();
    EXPECT_TRUE(r.messages[1].contains("not saved")) << r.messages[1].toStdString();
    EXPECT_TRUE(QFileInfo(at("@/xdg/quillmere/quillmere.conf")).isDir());
}

TEST_F(Program, AGarbledStoreIsReplacedByGoodPreferencesAtExit) {
    // The text stops without a newline, and "13" alone would still pass as a number, so the game
    // has to notice the missing end. One message is expected, as the saving at exit succeeds.
    make("@/xdg/quillmere/quillmere.conf", "[General]\npocket_size=13");
    const Outcome r = run("@", "@/xdg");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.messages.size(), 1) << r.messages.join('\n').toStdString();
    EXPECT_TRUE(r.messages[0].contains("cut off")) << r.messages[0].toStdString();
    EXPECT_EQ(contents("@/xdg/quillmere/quillmere.conf"),
              "[General]\npocket_size=1192\nball_size=397\ntrails=1\nsmooth_motion=1\nsound=0\nmono=0\nvolume=80\n");
}

// Only wayland passes through at(), so "@" works there and not in platform or display.
struct DisplayCase {
    const char* name;
    const char* platform;  // QT_QPA_PLATFORM, or null: unset
    const char* display;   // DISPLAY, or null
    const char* wayland;   // WAYLAND_DISPLAY, or null
    QStringList arguments;  // Qt's own options on the command line
    int exit_code;
    const char* said;      // the start of the one line on standard error, or null: nothing said
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class StartedWith : public Program, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(StartedWith, ADisplayToOpenPlaysElseSaysWhatIsMissingInOneLineAndEndsWithStatusOne) {
    const DisplayCase& c = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("runtime"));
    // The XDG base directory specification wants this folder open to its owner alone. Wider
    // permissions can draw a warning on standard error, which would upset the count of one line
    // below.
    QFile::setPermissions(at("@/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The desktop's own variables must go first, or the rows that expect no display would find the
    // tester's.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "XDG_SESSION_TYPE"})
        env.remove(v);
    env.insert("HOME", at("@/home"));
    env.insert("XDG_RUNTIME_DIR", at("@/runtime"));  // holds no wayland-0
    if (c.platform) env.insert("QT_QPA_PLATFORM", c.platform);
    if (c.display) env.insert("DISPLAY", c.display);
    if (c.wayland) env.insert("WAYLAND_DISPLAY", at(c.wayland));
    const Outcome r = launch(env, c.arguments);
    ASSERT_TRUE(r.finished) << "the game ended by itself";
    EXPECT_EQ(r.exit_code, c.exit_code) << r.errors.join('\n').toStdString();
    // A game that plays is held only to having no lines of its own; other lines on standard error
    // are let pass. A refused start is held to more: one line in all, so a library's complaint
    // beside it fails the test.
    if (!c.said) {
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
        return;
    }
    ASSERT_EQ(r.errors.size(), 1) << r.errors.join('\n').toStdString();
    EXPECT_TRUE(r.errors[0].startsWith(c.said)) << r.errors[0].toStdString();
}

// Nothing creates "@/wl", so no server can answer there. Two rows set the variable of the other
// window system, to show that it does not help once a platform is named. In "xcb;offscreen" Qt
// tries the platforms in turn.
INSTANTIATE_TEST_SUITE_P(
    Displays, StartedWith,
    ::testing::Values(
        DisplayCase{"neither_display_nor_wayland", nullptr, nullptr, nullptr, {}, 1,
                    "quillmere: no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        DisplayCase{"xcb_without_display", "xcb", nullptr, "@/wl", {}, 1,
                    "quillmere: no display: DISPLAY is not set for the xcb platform"},
        DisplayCase{"wayland_without_a_socket", "wayland", ":9873", nullptr, {}, 1,
                    "quillmere: no display: WAYLAND_DISPLAY is not set and there is no wayland-0"},
        DisplayCase{"a_display_that_does_not_answer", nullptr, ":9873", nullptr, {}, 1,
                    "quillmere: the display cannot be opened (DISPLAY=:9873)"},
        DisplayCase{"an_x11_display_that_does_not_answer", "xcb", ":9873", nullptr, {}, 1,
                    "quillmere: the display cannot be opened (DISPLAY=:9873)"},
        DisplayCase{"a_wayland_display_that_does_not_answer", "wayland", nullptr, "@/wl", {}, 1,
                    "quillmere: the display cannot be opened (WAYLAND_DISPLAY="},
        DisplayCase{"a_display_named_on_the_command_line_that_does_not_answer", nullptr, nullptr, nullptr,
                    {"-display", ":9873"}, 1, "quillmere: the display cannot be opened (DISPLAY=:9873)"},
        DisplayCase{"offscreen_on_the_command_line_needs_no_display", nullptr, nullptr, nullptr,
                    {"-platform", "offscreen"}, 0, nullptr},
        DisplayCase{"offscreen_needs_no_display", "offscreen", nullptr, nullptr, {}, 0, nullptr},
        DisplayCase{"minimal_needs_no_display", "minimal", nullptr, nullptr, {}, 0, nullptr},
        DisplayCase{"a_list_that_ends_in_offscreen_falls_back_to_it", "xcb;offscreen", nullptr, nullptr, {}, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
