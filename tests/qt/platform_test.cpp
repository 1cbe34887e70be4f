// The desktop's services: the preferences store under hostile contents and
// failing saves, where the store lives for each environment, the beep and its
// sound service, random numbers and the screen.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include "flow/startup.h"
#include "state/pool.h"
#include "qt/bell.h"
#include "qt/qt_platform.h"

namespace qm {
namespace {

// The store's platform with its messages collected and its quit recorded.
struct TestPlatform : QtPlatform {
    // The collector replaces report after the QtPlatform constructor has run, so anything said
    // during construction would not reach messages. The lambda holds this, so the object must stay
    // where it was built.
    explicit TestPlatform(const QString& file, const QString& problem = {}) : QtPlatform(file, problem) {
        report = [this](const QString& m) { messages.push_back(m.toStdString()); };
    }
    // Recording the quit in place of ending anything lets a test click the quit button and then
    // look at the timers, files and messages left behind.
    void quit() override { quitted = true; }
    std::vector<std::string> messages;
    bool quitted = false;
};

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison with
// expected contents fails visibly in either case.
QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Each test gets its own temporary folder, which goes with the fixture. Nothing stands at file()
// until a test puts something there, so a test that writes nothing starts as on a first run.
struct PrefsStore : ::testing::Test {
    QTemporaryDir dir;
    QString file() const { return dir.filePath("quillmere.conf"); }
    // Writes to file() unless another place is named. The folder must already exist, as opening a
    // file makes none. A failed ASSERT here leaves just this helper and the calling test goes on.
    void write(const std::string& text, const QString& where = {}) {
        QFile f(where.isEmpty() ? file() : where);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The size is passed explicitly so that NUL bytes inside the text reach the file; the
        // nul_bytes_in_a_value case depends on it.
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    // Start-up on a 1024 x 768 screen at 96 dots per inch, with this store.
    struct Started {
        // The sizes are read back from the controls and the other two from the settings after
        // start-up, so they show what the game will use and not the raw text of the store.
        int pocket, ball, trails, smooth;
        std::vector<std::string> messages;
    };
    // Runs the real start-up once against the given store. The platform is declared before the
    // pool, so it is destroyed after it, and the results are copied out before both are gone.
    Started start_with(const QString& store) {
        TestPlatform platform(store);
        Pool p(platform, Screen{1024, 768, 15});
        start_game(p);
        return {p.ui.pocket_maker.value(), p.ui.ball_maker.value(), int(p.settings.trails), p.settings.smooth,
                platform.messages};
    }
};

// ---- What start-up makes of every kind of store ----

constexpr int kDefaultPocket = 1192, kDefaultBall = 397;

// One store and what start-up must make of it. A case that leaves out smooth expects 1, which is
// also what a store without smooth_motion gives.
struct StoreCase {
    const char* name;
    std::string text;  // "<none>": no file at all
    int pocket, ball, trails;
    const char* message;  // a part of the one message expected, or null for none
    int smooth = 1;
};
// GoogleTest finds this by argument lookup and shows the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

using namespace std::string_literals;

// Two kinds of bad store are told apart. A missing or non-numeric pocket_size, ball_size or trails
// discards the whole store: every value falls back to its default, with one message. A whole
// number out of range is silently brought to the nearest end: pocket 900 to 1485, ball 300 to 495,
// so 100 and 600 become 900 and 495. Large numbers must not wrap: 40000 cut to 16 bits would be
// -25536 and end at 900, but 1485 is expected. The s suffix keeps text after a NUL byte.
const StoreCase kStores[] = {
    {"missing", "<none>", kDefaultPocket, kDefaultBall, 1, nullptr},
    {"saved_by_the_game", "[General]\npocket_size=1300\nball_size=435\ntrails=0\nsmooth_motion=0\n", 1300, 435, 0,
     nullptr, 0},
    // Kept before smooth motion was: it is on.
    {"saved_without_smooth_motion", "[General]\npocket_size=1300\nball_size=435\ntrails=0\n", 1300, 435, 0, nullptr},
    {"without_a_section", "pocket_size=1300\nball_size=435\ntrails=0\n", 1300, 435, 0, nullptr},
    {"with_windows_line_ends", "[General]\r\npocket_size=1300\r\nball_size=435\r\ntrails=0\r\n", 1300, 435, 0,
     nullptr},
    {"with_blanks_comments_and_other_keys",
     "; kept by the game\n[General]\n  pocket_size = 1300 \nball_size=\"435\"\nvolume=11\n\ntrails=+0\n", 1300, 435, 0,
     nullptr},
    {"a_key_given_twice_takes_the_last", "[General]\npocket_size=900\nball_size=435\ntrails=0\npocket_size=1300\n",
     1300, 435, 0, nullptr},
    {"empty", "", kDefaultPocket, kDefaultBall, 1, "pocket_size is missing"},
    {"incomplete", "[General]\npocket_size=1300\nball_size=435\n", kDefaultPocket, kDefaultBall, 1,
     "trails is missing"},
    {"in_another_section", "[Other]\npocket_size=1300\nball_size=435\ntrails=0\n", kDefaultPocket, kDefaultBall, 1,
     "missing"},
    {"cut_off_in_a_number", "[General]\ntrails=0\nball_size=435\npocket_size=14", kDefaultPocket, kDefaultBall, 1,
     "cut off"},
    {"cut_off_in_a_key", "[General]\npocket_size=1300\nball_si", kDefaultPocket, kDefaultBall, 1, "cut off"},
    {"garbage", "\x01\x02\xff\xfe not a settings file ]][[ ==\n"s, kDefaultPocket, kDefaultBall, 1, "missing"},
    {"nul_bytes_in_a_value", "[General]\npocket_size=13\0\0\nball_size=435\ntrails=0\n"s, kDefaultPocket,
     kDefaultBall, 1, "pocket_size is not a whole number"},
    {"non_numeric", "[General]\npocket_size=big\nball_size=435\ntrails=0\n", kDefaultPocket, kDefaultBall, 1,
     "pocket_size is not a whole number: \"big\""},
    {"empty_value", "[General]\npocket_size=\nball_size=435\ntrails=0\n", kDefaultPocket, kDefaultBall, 1,
     "not a whole number"},
    {"fraction", "[General]\npocket_size=1200.5\nball_size=435\ntrails=0\n", kDefaultPocket, kDefaultBall, 1,
     "not a whole number: \"1200.5\""},
    {"whole_fraction", "[General]\npocket_size=1300\nball_size=435.0\ntrails=0\n", kDefaultPocket, kDefaultBall, 1,
     "ball_size is not a whole number"},
    {"exponent", "[General]\npocket_size=1.3e3\nball_size=435\ntrails=0\n", kDefaultPocket, kDefaultBall, 1,
     "not a whole number"},
    {"hexadecimal", "[General]\npocket_size=0x514\nball_size=435\ntrails=0\n", kDefaultPocket, kDefaultBall, 1,
     "not a whole number"},
    {"a_blank_inside", "[General]\npocket_size=13 00\nball_size=435\ntrails=0\n", kDefaultPocket, kDefaultBall, 1,
     "not a whole number"},
    {"trails_not_numeric", "[General]\npocket_size=1300\nball_size=435\ntrails=yes\n", kDefaultPocket, kDefaultBall,
     1, "trails is not a whole number"},
    {"outside_the_ranges", "[General]\npocket_size=100\nball_size=600\ntrails=1\n", 900, 495, 1, nullptr},
    {"negative", "[General]\npocket_size=-5\nball_size=-400\ntrails=0\n", 900, 300, 0, nullptr},
    {"beyond_16_bits", "[General]\npocket_size=40000\nball_size=-70000\ntrails=0\n", 1485, 300, 0, nullptr},
    {"at_the_ends_of_int", "[General]\npocket_size=2147483647\nball_size=-2147483648\ntrails=0\n", 1485, 300, 0,
     nullptr},
    {"beyond_int", "[General]\npocket_size=-99999999999999999999999\nball_size=99999999999999999999999\ntrails=0\n",
     900, 495, 0, nullptr},
    {"trails_other_than_0_or_1_is_on", "[General]\npocket_size=1300\nball_size=435\ntrails=-7\n", 1300, 435, 1,
     nullptr},
    {"trails_beyond_int_is_on", "[General]\npocket_size=1300\nball_size=435\ntrails=99999999999999\n", 1300, 435, 1,
     nullptr},
    {"smooth_motion_other_than_0_is_on", "[General]\npocket_size=1300\nball_size=435\ntrails=0\nsmooth_motion=2\n", 1300,
     435, 0, nullptr},
    {"smooth_motion_not_numeric", "[General]\npocket_size=1300\nball_size=435\ntrails=0\nsmooth_motion=off\n",
     kDefaultPocket, kDefaultBall, 1, "smooth_motion is not a whole number"},
};

// PrefsStore is a plain fixture shared with the TEST_F tests, so the parameter is mixed in through
// WithParamInterface instead of TestWithParam.
class StartUpWithStore : public PrefsStore, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StartUpWithStore, GivesSoundValuesAndSaysWhatWasWrong) {
    const StoreCase& c = GetParam();
    if (c.text != "<none>") write(c.text);
    const Started s = start_with(file());
    EXPECT_EQ(s.pocket, c.pocket);
    EXPECT_EQ(s.ball, c.ball);
    EXPECT_EQ(s.trails, c.trails);
    EXPECT_EQ(s.smooth, c.smooth);
    if (!c.message) {
        // The streamed front() is evaluated only when the expectation fails, that is, when there
        // is at least one message, so an empty list is not touched.
        EXPECT_TRUE(s.messages.empty()) << s.messages.front();
    } else {
        // An ASSERT, since the lines below index the first message and must not run on an empty
        // list.
        ASSERT_EQ(s.messages.size(), 1u);
        EXPECT_NE(s.messages[0].find(c.message), std::string::npos) << s.messages[0];
        EXPECT_NE(s.messages[0].find("defaults"), std::string::npos) << s.messages[0];
        EXPECT_EQ(s.messages[0].find('\n'), std::string::npos) << "one line";
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StartUpWithStore, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

// Stores that are not files at all.
TEST_F(PrefsStore, AFolderWhereTheStoreShouldBeGivesTheDefaults) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("quillmere.conf"));
    const Started s = start_with(file());
    EXPECT_EQ(s.pocket, kDefaultPocket);
    EXPECT_EQ(s.ball, kDefaultBall);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_NE(s.messages[0].find("is a folder"), std::string::npos) << s.messages[0];
}

TEST_F(PrefsStore, APipeWhereTheStoreShouldBeIsNotOpenedSoStartUpCannotHang) {
    // Opening a pipe for reading waits until some writer opens it too, and none does here.
    // Start-up must therefore look at the file's type before opening it; otherwise this test would
    // not return.
    ASSERT_EQ(mkfifo(file().toLocal8Bit().constData(), 0600), 0);
    const Started s = start_with(file());
    EXPECT_EQ(s.pocket, kDefaultPocket);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_NE(s.messages[0].find("not a regular file"), std::string::npos) << s.messages[0];
}

TEST_F(PrefsStore, AStoreTooLargeToBeOursIsNotRead) {
    // The first lines are a sound store with a pocket size of 1300, so getting the default 1192
    // shows that the contents were refused for their size and not for a faulty value. The 200000
    // added characters take it past the limit without pinning down where the limit lies.
    std::string big = "[General]\npocket_size=1300\nball_size=435\ntrails=0\n";
    big += std::string(200000, '#') + "\n";
    write(big);
    const Started s = start_with(file());
    EXPECT_EQ(s.pocket, kDefaultPocket);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_NE(s.messages[0].find("too large"), std::string::npos) << s.messages[0];
}

TEST_F(PrefsStore, ALinkToNothingIsAStoreNotMadeYet) {
    // The link exists but its target does not. This must count as the "missing" case does, with
    // defaults and no message, and not as an unreadable store.
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), file()));
    const Started s = start_with(file());
    EXPECT_EQ(s.pocket, kDefaultPocket);
    EXPECT_TRUE(s.messages.empty());
}

// ---- Saving ----

TEST_F(PrefsStore, GivesBackWhatWasSaved) {
    TestPlatform platform(file());
    // The values go in as pocket, ball, trails, smooth. All four differ from the defaults, so a
    // load that fell back to defaults could not pass.
    ASSERT_TRUE(platform.save_prefs({1300, 435, 0, 0}));
    // A second platform does the loading, so the values must have come through the file and not
    // from anything the first one remembers.
    const auto got = TestPlatform(file()).load_prefs();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->pocket, 1300);
    EXPECT_EQ(got->ball, 435);
    EXPECT_EQ(got->trails, 0);
    EXPECT_EQ(got->smooth, 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PrefsStore, ASaveReplacesTheWholeOldStoreAndMakesItsFolders) {
    const QString deep = dir.filePath(".config/quillmere/quillmere.conf");
    ASSERT_TRUE(QDir(dir.path()).mkpath(".config/quillmere"));
    // The 500 semicolons make the old store longer than the new one. If a save wrote over the
    // start without dropping the rest, the exact comparison below would find the leftover tail.
    write("[General]\npocket_size=900\nball_size=300\ntrails=1\n" + std::string(500, ';') + "\n", deep);
    TestPlatform platform(deep);
    ASSERT_TRUE(platform.save_prefs({1300, 435, 0}));
    // The save names three values; the others are written with their own defaults, smooth_motion
    // 1, sound 0, mono 0 and volume 80. A new preference or a changed order must be followed in
    // each of these exact texts.
    EXPECT_EQ(contents(deep), "[General]\npocket_size=1300\nball_size=435\ntrails=0\nsmooth_motion=1\nsound=0\nmono=0\nvolume=80\n");

    // Neither "new" nor "folders" exists yet, so the save has to make more than one level.
    const QString fresh = dir.filePath("new/folders/quillmere.conf");
    ASSERT_TRUE(TestPlatform(fresh).save_prefs({1000, 350, 1}));
    EXPECT_EQ(contents(fresh), "[General]\npocket_size=1000\nball_size=350\ntrails=1\nsmooth_motion=1\nsound=0\nmono=0\nvolume=80\n");
}

// A configuration folder that is not there yet is made at the save, for its owner alone.
TEST_F(PrefsStore, ASaveMakesTheMissingFoldersForTheOwnerAlone) {
    // QTemporaryDir makes its folder for the owner alone. Widening it to 0755 first makes it
    // possible to see that a save leaves an existing folder's mode untouched while giving the new
    // ones 0700.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
    const QString fresh = dir.filePath("xdg/quillmere/quillmere.conf");
    ASSERT_TRUE(TestPlatform(fresh).save_prefs({1000, 350, 1}));
    struct stat top{};
    ASSERT_EQ(stat(dir.path().toLocal8Bit().constData(), &top), 0);
    EXPECT_EQ(top.st_mode & 0777, 0755u) << "a folder that was there keeps its mode";
    // Both new levels are checked, as a save could restrict the last folder and leave the one
    // above it open to others. The mask 0777 drops the file-type bits from st_mode.
    for (const char* folder : {"xdg", "xdg/quillmere"}) {
        struct stat st{};
        ASSERT_EQ(stat(dir.filePath(folder).toLocal8Bit().constData(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

// What the player reads in the window after the preferences were looked for.
struct TroubleCase {
    const char* name;
    const char* store;  // "@" the test's folder; empty: no place to keep them
    const char* file_at;    // a plain file put here first, or null
    const char* folder_at;  // a folder put here first, or null
    const char* line;       // empty when all is well
};
void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

// Does not share PrefsStore because each case chooses its own path, including none at all, and its
// own obstacle on the way there.
class TheStoresTrouble : public ::testing::TestWithParam<TroubleCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(TheStoresTrouble, IsOneShortLineForTheWindow) {
    const TroubleCase& c = GetParam();
    // Opening for writing is enough to make the file; it stays empty and is closed when f leaves
    // the block.
    if (c.file_at) {
        QFile f(dir.filePath(c.file_at));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    if (c.folder_at) {
        ASSERT_TRUE(QDir(dir.path()).mkpath(c.folder_at));
    }
    // An empty store has no "@" to replace and stays empty, which stands for having no place to
    // keep preferences.
    TestPlatform platform(QString(c.store).replace("@", dir.path()));
    (void)platform.load_prefs();
    // The trouble is known after loading alone. In a_folder_that_is_a_file no save has been tried,
    // yet the line already says that saving will not work.
    EXPECT_EQ(platform.prefs_trouble(), c.line);
    // The window's line has a limit of 40 characters; the longest one expected here, "Preferences
    // unreadable: defaults used", takes 37.
    EXPECT_LE(platform.prefs_trouble().size(), 40u);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, TheStoresTrouble,
    ::testing::Values(TroubleCase{"none_yet", "@/new/quillmere.conf", nullptr, nullptr, ""},
                      TroubleCase{"nowhere_to_keep_them", "", nullptr, nullptr, "Preferences will not be kept"},
                      TroubleCase{"a_store_that_is_a_folder", "@/quillmere.conf", nullptr, "quillmere.conf",
                                  "Preferences unreadable: defaults used"},
                      TroubleCase{"a_folder_that_is_a_file", "@/quillmere/quillmere.conf", "quillmere", nullptr,
                                  "Preferences will not be saved"}),
    [](const auto& info) { return std::string(info.param.name); });

// Dotfiles kept elsewhere and linked into place stay linked.
TEST_F(PrefsStore, ASaveThroughALinkWritesTheLinkedFileAndKeepsTheLink) {
    // The real file has another name than the link, so the test can tell writing through the link
    // from putting a new file in the link's place. The latter would leave kept.conf with its old
    // contents.
    const QString kept = dir.filePath("kept.conf");
    write("[General]\npocket_size=900\nball_size=300\ntrails=1\n", kept);
    ASSERT_TRUE(QFile::link(kept, file()));
    ASSERT_TRUE(TestPlatform(file()).save_prefs({1300, 435, 0}));
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(contents(kept), "[General]\npocket_size=1300\nball_size=435\ntrails=0\nsmooth_motion=1\nsound=0\nmono=0\nvolume=80\n");
}

TEST_F(PrefsStore, SavingOverAFolderFailsWithAMessageAndKeepsTheFolder) {
    // The folder in the way has something inside, so a save that cleared the path for its own file
    // would be seen to destroy it.
    ASSERT_TRUE(QDir(dir.path()).mkpath("quillmere.conf/inside"));
    TestPlatform platform(file());
    EXPECT_FALSE(platform.save_prefs({1200, 400, 1}));
    EXPECT_TRUE(QDir(dir.filePath("quillmere.conf/inside")).exists());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("not saved"), std::string::npos) << platform.messages[0];
}

TEST_F(PrefsStore, SavingWhereTheFolderIsAFileFailsAndLeavesTheFileAlone) {
    // A plain file takes the name that the store's folder needs. The save must give up there
    // instead of removing it.
    write("not a folder\n", dir.filePath("quillmere"));
    TestPlatform platform(dir.filePath("quillmere/quillmere.conf"));
    EXPECT_FALSE(platform.save_prefs({1200, 400, 1}));
    EXPECT_EQ(contents(dir.filePath("quillmere")), "not a folder\n");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("cannot be made"), std::string::npos) << platform.messages[0];
}

// The disk fills up in the middle of a save: the file-size limit stands in for
// it, since the tests may run as root, for whom no permission blocks a write.
TEST_F(PrefsStore, ASaveThatFailsHalfWayKeepsTheLastGoodPreferences) {
    const std::string good = "[General]\npocket_size=1300\nball_size=435\ntrails=0\n";
    write(good);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that save_prefs can handle.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // The first two lines of the new store, "[General]" and "pocket_size=1000", already take 27
    // bytes with their line ends, so 20 cuts the write inside the second. Lowering just the soft
    // limit allows it to be raised again afterwards.
    small.rlim_cur = 20;  // bytes: the new file stops half-way
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    TestPlatform platform(file());
    // The result is kept for later, since the limit holds for the whole process: it must be lifted
    // before a failing check writes output or another test writes a file.
    const bool saved = platform.save_prefs({1000, 350, 1});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(contents(file()).toStdString(), good);
    // Hidden and system entries are listed too, so a temporary file with a leading dot would also
    // be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"quillmere.conf"})
        << "no half-written file is left beside the store";
    ASSERT_EQ(platform.messages.size(), 1u);
    const auto got = TestPlatform(file()).load_prefs();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->pocket, 1300);
}

TEST_F(PrefsStore, ExitWithAnUnwritableFolderStillEndsTheGameAtOnce) {
    write("not a folder\n", dir.filePath("quillmere"));
    TestPlatform platform(dir.filePath("quillmere/quillmere.conf"));
    Pool p(platform, Screen{1024, 768, 15});
    start_game(p);
    // One tick by hand gets a game going, so the check after the quit looks at timers that had
    // work to do.
    p.timers.Gamestart.tick();  // a game under way
    p.ui.quit.click();
    EXPECT_TRUE(platform.quitted);
    // With the quit only recorded, the program lives on here, so the timers must have been stopped
    // by the exit itself and not by the end of the process.
    EXPECT_FALSE(p.timers.Gamestart.enabled() || p.timers.aimingque.enabled() || p.timers.ballrolling.enabled());
    EXPECT_EQ(contents(dir.filePath("quillmere")), "not a folder\n");
}

TEST_F(PrefsStore, WithoutAStoreTheGameSaysSoOnceAndNeverWrites) {
    TestPlatform platform(QString(), "HOME is not set");
    Pool p(platform, Screen{1024, 768, 15});
    start_game(p);
    EXPECT_EQ(p.ui.ball_maker.value(), kDefaultBall);
    p.ui.quit.click();
    EXPECT_TRUE(platform.quitted);
    // Counted after the quit as well as the start-up: leaving the game without a store must not
    // repeat the message.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "preferences will not be kept: HOME is not set");
}

// ---- Where the store lives ----

struct Where {
    // One environment for locate_store. Either file or problem is set, and the null one tells the
    // test which outcome to check.
    const char* name;
    const char* home;  // null: unset; "@" stands for the test's own folder
    const char* xdg;
    const char* file;     // the store expected, or null for none
    const char* problem;  // a part of the reason when there is none
};
void PrintTo(const Where& c, std::ostream* os) { *os << c.name; }

// An absolute XDG_CONFIG_HOME wins; an empty or relative one is passed over in favour of HOME. It
// may name a folder that does not exist yet, but HOME must exist. If something on the chosen path
// is a file, the answer is a reason and no store: xdg_config_home_that_is_a_file does not fall
// back to its usable HOME.
const Where kWheres[] = {
    {"home", "@/home", nullptr, "@/home/.config/quillmere/quillmere.conf", nullptr},
    {"xdg_config_home_first", "@/home", "@/xdg", "@/xdg/quillmere/quillmere.conf", nullptr},
    {"xdg_config_home_alone", nullptr, "@/xdg", "@/xdg/quillmere/quillmere.conf", nullptr},
    {"empty_xdg_config_home_is_unset", "@/home", "", "@/home/.config/quillmere/quillmere.conf", nullptr},
    {"relative_xdg_config_home_is_passed_over", "@/home", "xdg", "@/home/.config/quillmere/quillmere.conf", nullptr},
    {"store_folder_already_there", "@/made", nullptr, "@/made/.config/quillmere/quillmere.conf", nullptr},
    {"nothing_set", nullptr, nullptr, nullptr, "HOME is not set"},
    {"empty_home", "", nullptr, nullptr, "HOME is not set"},
    {"relative_home", "home", nullptr, nullptr, "not an absolute path"},
    {"home_that_does_not_exist", "@/nowhere", nullptr, nullptr, "/nowhere) is not a folder"},
    {"home_that_is_a_file", "@/file", nullptr, nullptr, "/file) is not a folder"},
    {"xdg_config_home_that_does_not_exist_yet", "@/home", "@/nowhere", "@/nowhere/quillmere/quillmere.conf", nullptr},
    {"xdg_config_home_that_is_a_file", "@/home", "@/file", nullptr, "XDG_CONFIG_HOME"},
    {"config_folder_that_is_a_file", "@/dotconfig_file", nullptr, nullptr, "/dotconfig_file/.config is not a folder"},
    {"store_folder_that_is_a_file", "@/store_file", nullptr, nullptr, "/.config/quillmere is not a folder"},
};

class StoreLocationFor : public ::testing::TestWithParam<Where> {
protected:
    QTemporaryDir dir;
    // Text without "@" passes unchanged, so "home" stays a relative path and an empty string stays
    // empty, as those cases need.
    QString at(const char* s) const { return QString(s).replace("@", dir.path()); }
    // The folders come first because two of the files are put inside them. "nowhere" is left
    // unmade, and the last check of the test relies on that.
    void SetUp() override {
        QDir d(dir.path());
        ASSERT_TRUE(d.mkpath("home") && d.mkpath("xdg") && d.mkpath("made/.config/quillmere") &&
                    d.mkpath("dotconfig_file") && d.mkpath("store_file/.config"));
        for (const char* f : {"file", "dotconfig_file/.config", "store_file/.config/quillmere"}) {
            QFile file(d.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
};

TEST_P(StoreLocationFor, IsFoundFromTheEnvironmentOrExplained) {
    const Where& w = GetParam();
    // The environment is built from nothing, so the HOME and XDG_CONFIG_HOME of whoever runs the
    // tests have no influence.
    QProcessEnvironment env;
    env.insert("USER", "player");
    // A null leaves the variable out, while an empty string sets it to nothing. Both kinds must be
    // tried, since they reach locate_store differently.
    if (w.home) env.insert("HOME", at(w.home));
    if (w.xdg) env.insert("XDG_CONFIG_HOME", at(w.xdg));
    const StoreLocation got = locate_store(env);
    if (w.file) {
        EXPECT_EQ(got.file, at(w.file));
        EXPECT_TRUE(got.problem.isEmpty()) << got.problem.toStdString();
    } else {
        EXPECT_TRUE(got.file.isEmpty()) << got.file.toStdString();
        EXPECT_TRUE(got.problem.contains(w.problem)) << got.problem.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(at("@/nowhere"))) << "looking makes no folder";
}

INSTANTIATE_TEST_SUITE_P(Environments, StoreLocationFor, ::testing::ValuesIn(kWheres),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultStore, LivesInTheUsersConfigurationFolderUnderTheGamesName) {
    // This test uses the process's real environment, and with neither variable set there is no
    // path to expect. Just the end of the path is checked, as the start depends on the user.
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        GTEST_SKIP() << "no home folder in this environment";
    const QString path = QtPlatform().settings_path();
    EXPECT_TRUE(path.endsWith("/quillmere/quillmere.conf")) << path.toStdString();
}

// ---- Random numbers and the screen ----

// A sound service that counts the sounds it starts, and stops working when told.
struct FakeBell : BellPlayer {
    // The record lives in the test and not in the bell, because use_bell takes ownership of the
    // bell. The test can so steer it and read the count even after the platform has destroyed it.
    // It must outlive the bell.
    struct Record {
        int sounds = 0;
        bool works = true;
    };
    explicit FakeBell(Record& r) : record(r) {}
    // True means a sound was started. False means none was, with the reason in why, which the
    // platform puts into its message.
    bool ring(QString& why) override {
        if (!record.works) {
            why = "no sound server answers";
            return false;
        }
        ++record.sounds;
        return true;
    }
    Record& record;
};

// One turn of the event loop: a tick asks for this many beeps, then its handler returns.
struct Turn {
    int beeps;
    bool server_up;
};
struct BeepCase {
    const char* name;
    bool with_service;
    std::vector<Turn> turns;
    int bell_sounds;    // sounds the service started
    int system_beeps;   // the fallback's beeps
    int messages;       // lines said about the bell
};
void PrintTo(const BeepCase& c, std::ostream* os) { *os << c.name; }

class Beeps : public ::testing::TestWithParam<BeepCase> {};

TEST_P(Beeps, MakeOneSoundPerTurnFromTheBellOrElseTheSystemBeepAndSayOnceWhy) {
    const BeepCase& c = GetParam();
    TestPlatform platform({});
    FakeBell::Record bell;
    if (c.with_service) platform.use_bell(std::make_unique<FakeBell>(bell));
    int system_beeps = 0;
    // Replacing the fallback makes it countable and keeps the tests silent.
    platform.system_beep = [&] { ++system_beeps; };
    platform.messages.clear();  // the platform without a store has said nothing yet; only the bell's lines count
    for (const Turn& t : c.turns) {
        // Set before the beeps are asked for and left alone until the posted events are sent, so
        // the whole turn sees one state of the server.
        bell.works = t.server_up;
        const int before = bell.sounds + system_beeps;
        for (int i = 0; i < t.beeps; ++i) platform.beep();
        // beep() may only note that a sound is wanted. The sound starts when sendPostedEvents
        // stands in for the event loop, which is how five beeps in one tick become one sound.
        EXPECT_EQ(bell.sounds + system_beeps, before) << "no sound is started inside the tick";
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(bell.sounds, c.bell_sounds);
    EXPECT_EQ(system_beeps, c.system_beeps);
    EXPECT_EQ(int(platform.messages.size()), c.messages);
    for (const std::string& m : platform.messages)
        EXPECT_EQ(m, "beeping with the system beep: no sound server answers");
}

// In a_server_that_goes_away the first turn rings the bell and the next two use the system beep: 1
// sound, 2 beeps and 1 message, said at the first failure. In each_tick_with_beeps the turn asking
// for 0 stays silent, so four turns give 3 sounds.
INSTANTIATE_TEST_SUITE_P(
    SoundServices, Beeps,
    ::testing::Values(BeepCase{"a_burst_in_one_tick_is_one_bell", true, {{5, true}}, 1, 0, 0},
                      BeepCase{"each_tick_with_beeps_rings_once", true, {{2, true}, {0, true}, {3, true}, {1, true}}, 3, 0, 0},
                      BeepCase{"no_sound_server_falls_back_and_says_so_once", true, {{3, false}, {1, false}, {2, false}}, 0, 3, 1},
                      BeepCase{"a_server_that_goes_away_falls_back_from_then_on", true, {{1, true}, {2, false}, {1, false}}, 1, 2, 1},
                      BeepCase{"without_a_service_the_system_beep_sounds_without_a_word", false, {{4, true}, {1, true}}, 0, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Beeps, AskedForByAPlatformThatIsGoneMakeNoSound) {
    FakeBell::Record bell;
    int system_beeps = 0;
    {
        // The platform dies with a beep still waiting. The counters stand outside the block, so
        // they can show whether sending the posted events afterwards still sets off a sound.
        TestPlatform platform({});
        platform.use_bell(std::make_unique<FakeBell>(bell));
        platform.system_beep = [&] { ++system_beeps; };
        platform.beep();
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(bell.sounds + system_beeps, 0);
}

// The sound library, the sound server's client and their codecs (some 2 MB)
// are loaded on a thread that the first ring starts: a service that has not
// rung has neither, so start-up waits for none of it.
TEST(CanberraBellNotYetRung, HasStartedNoThreadAndLoadedNoSoundLibrary) {
    // With RTLD_NOLOAD, dlopen loads nothing and gives a handle only if the library is already in
    // the process. That handle counts as a use, so it is closed again.
    auto loaded = [] {
        void* lib = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (lib) dlclose(lib);
        return lib != nullptr;
    };
    // Linux keeps one folder per thread under /proc/self/task, so their number is the number of
    // threads in this process.
    auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    const bool loaded_before = loaded();  // by an earlier test's ring in this process
    const qsizetype before = threads();
    CanberraBell bell;
    EXPECT_EQ(threads(), before);
    if (!loaded_before) EXPECT_FALSE(loaded());
}

// The real service, with a sound server that is not there: rings return at
// once, and once the service has found no server it refuses them with the reason.
TEST(CanberraBellWithoutASoundServer, RefusesRingsWithTheReasonOnceItHasFoundNone) {
    QTemporaryDir dir;
    // The old value is kept to be put back. A null array means the variable was unset, which
    // differs from set but empty, and the end of the test restores each accordingly.
    const QByteArray before = qgetenv("PULSE_SERVER");
    // The path points to a socket that does not exist in a fresh folder, so the client finds no
    // server even on a machine where one is running. It must be set before the first ring starts
    // the search.
    qputenv("PULSE_SERVER", ("unix:" + dir.filePath("no-server")).toLocal8Bit());
    {
        CanberraBell bell;
        QString why;
        bool refused = false;
        // The first rings may be accepted, since the search for a server runs beside them. The
        // loop asks again every 10 ms until one is refused, and gives up after 20 seconds so that
        // the test ends either way.
        for (QDeadlineTimer until(20000); !refused && !until.hasExpired(); QThread::msleep(10))
            refused = !bell.ring(why);
        EXPECT_TRUE(refused);
        EXPECT_TRUE(why.startsWith("no sound server answers")) << why.toStdString();
        EXPECT_FALSE(bell.ring(why)) << "it stays refused";
    }
    if (before.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", before);
}

TEST(RandomNumbers, AreUniformInTheHalfOpenUnitInterval) {
    QtPlatform platform;
    platform.randomize();
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const double r = platform.rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        sum += r;
    }
    // The mean of 20000 uniform draws has a standard error of about 0.002, so a margin of 0.02 is
    // some ten times that: chance will not fail it, but a lopsided generator will.
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

TEST(RandomNumbers, ReseedingFromTheClockGivesAnotherStream) {
    QtPlatform a, b;
    a.randomize();
    // Both values compared are the first draw after a seeding, so two equal seeds would show as
    // two equal numbers.
    const double first = a.rnd();
    b.randomize();
    b.rnd();  // the clock has moved on between the two seeds
    a.randomize();
    EXPECT_NE(a.rnd(), first);
}

TEST(Screen, IsThePrimaryScreenInPixelsWithTwipsFromItsLogicalDotsPerInch) {
    const Screen s = primary_screen();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(s.width_px, screen->geometry().width());
    EXPECT_EQ(s.height_px, screen->geometry().height());
    // A twip is 1/1440 inch. The offscreen screen has 96 logical dots per
    // inch; the others are the densities a desktop commonly sets.
    const std::map<double, double> twips_at{{72, 20}, {96, 15}, {120, 12}, {144, 10}, {192, 7.5}};
    const double dpi = screen->logicalDotsPerInch();
    // Checked before the lookup because at() throws for a missing key. The expected values are
    // 1440 divided by the density: 96 gives 15 and 192 gives 7.5, so twips per pixel need not be
    // whole.
    ASSERT_TRUE(twips_at.count(dpi)) << "no expected value for " << dpi << " dots per inch";
    EXPECT_EQ(s.twips_per_pixel, twips_at.at(dpi));
}

}  // namespace
}  // namespace qm
