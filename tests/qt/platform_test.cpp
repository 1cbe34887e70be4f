#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "ui/qt/qt_platform.h"

namespace qm {
namespace {

struct PrefsStore : ::testing::Test {
    QTemporaryDir dir;
    QString file() const { return dir.filePath("quillmere.conf"); }
    void write(const char* text) {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

TEST_F(PrefsStore, GivesBackWhatWasSaved) {
    QtPlatform platform(file());
    ASSERT_TRUE(platform.save_prefs({1300, 435, 0}));
    const auto got = QtPlatform(file()).load_prefs();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->pocket, 1300);
    EXPECT_EQ(got->ball, 435);
    EXPECT_EQ(got->trails, 0);
}

TEST_F(PrefsStore, KeepsValuesOutsideTheSliderRangesForStartUpToClamp) {
    write("[General]\npocket_size=100\nball_size=600\ntrails=1\n");
    const auto got = QtPlatform(file()).load_prefs();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->pocket, 100);
    EXPECT_EQ(got->ball, 600);
}

struct BadStore {
    const char* name;
    const char* text;  // null: no file at all
};

class UnusableStore : public PrefsStore, public ::testing::WithParamInterface<BadStore> {};

TEST_P(UnusableStore, GivesNothingSoTheDefaultsApply) {
    if (GetParam().text) write(GetParam().text);
    EXPECT_FALSE(QtPlatform(file()).load_prefs().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnusableStore,
    ::testing::Values(BadStore{"missing", nullptr}, BadStore{"empty", ""},
                      BadStore{"incomplete", "[General]\npocket_size=1200\nball_size=400\n"},
                      BadStore{"non_numeric", "[General]\npocket_size=big\nball_size=400\ntrails=1\n"},
                      BadStore{"fraction", "[General]\npocket_size=1200.5\nball_size=400\ntrails=1\n"},
                      BadStore{"garbage", "\x01\x02\xff\xfe not a settings file ]][[ ==\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStore, AStoreThatCannotBeReadGivesNothing) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("quillmere.conf"));  // a folder where the file should be
    EXPECT_FALSE(QtPlatform(file()).load_prefs().has_value());
}

TEST_F(PrefsStore, SavingWhereNoFileCanBeWrittenReportsFailure) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("quillmere.conf"));
    EXPECT_FALSE(QtPlatform(file()).save_prefs({1200, 400, 1}));
}

TEST(DefaultStore, LivesInTheUsersConfigurationFolderUnderTheGamesName) {
    const QString path = QtPlatform().settings_path();
    EXPECT_TRUE(path.endsWith("quillmere/quillmere.conf")) << path.toStdString();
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
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

TEST(RandomNumbers, ReseedingFromTheClockGivesAnotherStream) {
    QtPlatform a, b;
    a.randomize();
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
    EXPECT_DOUBLE_EQ(s.twips_per_pixel, 1440.0 / screen->logicalDotsPerInch());
}

}  // namespace
}  // namespace qm
