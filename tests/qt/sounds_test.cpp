// The table's sounds on the desktop: the mix each sound makes in the left and
// right channels, the platform starting a tick's sounds together once its
// handler returns and falling silent with one line when nothing can play
// them, the sound's preferences in the store, and what a sound server's null
// sink records of a contact at the left of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "flow/sounds.h"
#include "qt/qt_platform.h"
#include "qt/sound_mix.h"
#include "qt/sound_player.h"

namespace qm {
namespace {

// The energy of each channel of interleaved stereo samples.
struct Energy {
    double left = 0, right = 0;
};
// Left samples stand at even indices and right ones at odd; an unpaired last sample is ignored.
Energy energy(const std::vector<std::int16_t>& s) {
    Energy e;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        // The cast makes the product and the sum double: one full-scale square is already about
        // 1.07e9, so a few of them would overflow an int.
        e.left += double(s[i]) * s[i];
        e.right += double(s[i + 1]) * s[i + 1];
    }
    return e;
}

// Everything one sound mixes into, from its start until the mixer falls quiet.
std::vector<std::int16_t> mixed(const std::vector<Sound>& sounds) {
    SoundMixer mixer;
    // Every sound is started before the first chunk is mixed, so they all begin at the same frame.
    for (const Sound& s : sounds) mixer.start(s);
    std::vector<std::int16_t> out;
    // The limit of 1000 chunks, 256,000 frames, ends the loop should the mixer never fall quiet.
    for (int chunks = 0; mixer.busy() && chunks < 1000; ++chunks) {
        // mix() counts frames while the buffer counts samples, two to a frame. The result is a
        // whole number of chunks, so its length is only exact to 256 frames.
        std::vector<std::int16_t> chunk(2 * 256);
        mixer.mix(chunk.data(), 256);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

struct PanRow {
    std::string name;
    double pan;
    double left_share;  // of the sound's energy, in the left channel
};

void PrintTo(const PanRow& r, std::ostream* os) { *os << r.name; }

class TheMixer : public testing::TestWithParam<PanRow> {};

TEST_P(TheMixer, SharesASoundBetweenTheChannelsByItsPan) {
    const PanRow& row = GetParam();
    const Energy e = energy(mixed({{SoundKind::ball, 1, row.pan}}));
    // Silence would make the share below 0 divided by 0.
    ASSERT_GT(e.left + e.right, 0);
    EXPECT_NEAR(e.left / (e.left + e.right), row.left_share, 0.01);
}

// The shares fit a pan that keeps the total energy constant: the angle is (pan + 1) * pi / 4 and
// the left share its squared cosine. For -0.5 the angle is pi / 8 and the share 0.8535; for 0 it
// is pi / 4 and the share 0.5.
INSTANTIATE_TEST_SUITE_P(Rows, TheMixer,
                         testing::Values(PanRow{"AllLeft", -1, 1}, PanRow{"HalfLeft", -0.5, 0.8535},
                                         PanRow{"TheMiddle", 0, 0.5}, PanRow{"AllRight", 1, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(TheMixer, PlaysASoftSoundQuieterInProportion) {
    const Energy loud = energy(mixed({{SoundKind::cushion, 1, 0}}));
    const Energy soft = energy(mixed({{SoundKind::cushion, 0.25, 0}}));
    // Energy goes with the square of the amplitude: a strength of 0.25 leaves 1/16 of it, and the
    // root brings back 0.25. One channel is enough, as a sound in the middle is shared evenly.
    EXPECT_NEAR(std::sqrt(soft.left / loud.left), 0.25, 0.01);
}

TEST(TheMixer, MixesSoundsStartedTogetherRatherThanQueueingThem) {
    // Half strength leaves room for the sum of two; clipping at full scale would spoil the exact
    // doubling.
    const std::vector<std::int16_t> one = mixed({{SoundKind::pocket, 0.5, 0}});
    const std::vector<std::int16_t> both = mixed({{SoundKind::pocket, 0.5, 0}, {SoundKind::pocket, 0.5, 0}});
    EXPECT_EQ(both.size(), one.size());  // no longer than one: heard at once
    // The odd step of 97 visits left and right samples in turn. The tolerance of 2 allows for
    // rounding: a sample cut by just under 1 is off by just under 2 when doubled.
    for (std::size_t i = 0; i < one.size(); i += 97) EXPECT_NEAR(both[i], 2 * one[i], 2) << i;
}

TEST(TheMixer, FallsQuietAfterItsSoundsAndGivesSilenceThen) {
    SoundMixer mixer;
    EXPECT_FALSE(mixer.busy());
    mixer.start({SoundKind::cue, 1, 0});
    EXPECT_TRUE(mixer.busy());
    std::vector<std::int16_t> chunk(2 * kSoundRate);
    mixer.mix(chunk.data(), kSoundRate);  // a whole second: longer than any sound
    EXPECT_FALSE(mixer.busy());
    // The buffer still holds the start of the cue sound, so zeros prove that an idle mixer writes
    // silence and does not leave the buffer as it was. 100 frames are the 200 samples checked.
    mixer.mix(chunk.data(), 100);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(chunk[i], 0);
}

TEST(TheMixer, HoldsManyLoudSoundsAtFullScaleInsteadOfWrappingRound) {
    // Twenty full-strength sounds on one side can add up to far more than 16 bits hold. The lower
    // bound of -32767 also rules out -32768, where a sum just past the top would wrap to.
    std::vector<Sound> crowd(20, Sound{SoundKind::ball, 1, -1});
    for (std::int16_t s : mixed(crowd)) EXPECT_GE(s, -32767);
    const std::vector<std::int16_t> m = mixed(crowd);
    // Reaching exactly 32767 shows that the peaks are held at the limit, not the whole mix turned
    // down.
    EXPECT_EQ(*std::max_element(m.begin(), m.end()), 32767);
}

TEST(SoundWaves, AreShortDistinctForEachKindAndPeakAtFullScale) {
    // The order matters: the last check takes waves[1] to be the ball's.
    const SoundKind kinds[] = {SoundKind::cue, SoundKind::ball, SoundKind::cushion, SoundKind::pocket};
    std::vector<std::vector<float>> waves;
    for (SoundKind k : kinds) {
        waves.push_back(sound_wave(k));
        const std::vector<float>& w = waves.back();
        EXPECT_GT(w.size(), 0u);
        EXPECT_LE(w.size(), std::size_t(kSoundRate / 2));  // under half a second
        float peak = 0;
        for (float v : w) peak = std::max(peak, std::abs(v));
        EXPECT_FLOAT_EQ(peak, 1);
        // A wave cut off while still loud would be heard as a click.
        EXPECT_LT(std::abs(w.back()), 0.05) << "dies away rather than stopping short";
    }
    // Starting b after a compares each pair once, six pairs for four kinds, and no wave with
    // itself.
    for (std::size_t a = 0; a < waves.size(); ++a)
        for (std::size_t b = a + 1; b < waves.size(); ++b) EXPECT_NE(waves[a], waves[b]);
    EXPECT_EQ(sound_wave(SoundKind::ball), waves[1]);  // the same at every run
}

// ---- The platform --------------------------------------------------------

struct FakePlayer : SoundPlayer {
    // The record lives outside the player because the platform takes the player over; through it
    // the test still sets works and reads the batches.
    struct Record {
        bool works = true;
        std::vector<std::vector<Sound>> batches;
    };
    explicit FakePlayer(Record& r) : record(r) {}
    // Each accepted call is kept as one batch, so the tests can tell sounds handed over together
    // from sounds handed over one by one. A refused call leaves no batch.
    bool play(const std::vector<Sound>& sounds, QString& why) override {
        if (!record.works) {
            why = "no sound server answers";
            return false;
        }
        record.batches.push_back(sounds);
        return true;
    }
    Record& record;
};

struct SoundPlatform : QtPlatform {
    // report is replaced in the constructor's body, when messages already exists. Anything the
    // base constructor reports comes too early to be collected.
    SoundPlatform() : QtPlatform(QString()) {
        report = [this](const QString& m) { messages.push_back(m.toStdString()); };
    }
    std::vector<std::string> messages;
};

TEST(ThePlatform, StartsATicksSoundsTogetherOnceItsHandlerReturns) {
    SoundPlatform platform;
    FakePlayer::Record player;
    platform.use_sounds(std::make_unique<FakePlayer>(player));
    std::vector<QString> logged;
    platform.sound_log = [&](const QString& line) { logged.push_back(line); };
    // The two calls stand for two contacts within one tick's handler.
    platform.play({{SoundKind::ball, 0.5, -0.25}});
    platform.play({{SoundKind::cushion, 1, 0.75}, {SoundKind::pocket, 0.2, 0}});
    EXPECT_TRUE(player.batches.empty()) << "nothing starts inside the handler";
    // This delivers what play() has posted, as the event loop would once the handler had returned.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(player.batches.size(), 1u);
    EXPECT_EQ(player.batches[0].size(), 3u);
    // Index 1 is the first sound of the second call, so the order of the calls is kept within the
    // batch.
    EXPECT_EQ(player.batches[0][1], (Sound{SoundKind::cushion, 1, 0.75}));
    ASSERT_EQ(logged.size(), 3u);
    // Strength and pan are logged with three decimals. What stands before them in the line is left
    // open.
    EXPECT_TRUE(logged[0].endsWith(" ball 0.500 -0.250")) << logged[0].toStdString();
    platform.play({{SoundKind::cue, 1, 0}});
    // A second batch shows that a delivery ends the first one and that the next sound posts its
    // own.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(player.batches.size(), 2u);
    EXPECT_TRUE(platform.messages.empty());
}

TEST(ThePlatform, WithNoSoundServerFallsSilentAndSaysSoOnce) {
    SoundPlatform platform;
    // Only what playing reports is to be counted.
    platform.messages.clear();
    FakePlayer::Record player;
    player.works = false;
    platform.use_sounds(std::make_unique<FakePlayer>(player));
    int system_beeps = 0;
    platform.system_beep = [&] { ++system_beeps; };
    // Each round is delivered on its own, so the player could refuse three times; the message must
    // still come once.
    for (int i = 0; i < 3; ++i) {
        platform.play({{SoundKind::ball, 1, 0}});
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>{"the table sounds are silent: no sound server answers"});
    EXPECT_EQ(system_beeps, 0) << "no bell stands in for a table sound";
}

TEST(ThePlatform, WithNoSoundServiceIsSilentWithoutAWord) {
    SoundPlatform platform;
    platform.messages.clear();
    // use_sounds() was not called, so there is no player to ask and no reason to report.
    platform.play({{SoundKind::ball, 1, 0}});
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(platform.messages.empty());
}

// ---- The store -------------------------------------------------------------

struct SoundStore : testing::Test {
    QTemporaryDir dir;
    QString file() const { return dir.filePath("quillmere.conf"); }
    void write(const QByteArray& text) {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

TEST_F(SoundStore, WrittenBeforeTheSoundsExistedGivesTheirDefaults) {
    write("[General]\npocket_size=1192\nball_size=397\ntrails=1\n");
    const StoreRead got = read_store(file());
    // The lines below dereference prefs, so the test has to stop here when the store was refused.
    ASSERT_TRUE(got.prefs) << got.problem.toStdString();
    EXPECT_EQ(got.prefs->sound, static_cast<int>(SoundChoice::beep));
    EXPECT_EQ(got.prefs->mono, 0);
    EXPECT_EQ(got.prefs->volume, 80);
}

TEST_F(SoundStore, KeepsTheSoundTheMonoSwitchAndTheVolume) {
    // A mono of 1 and a volume of 35 differ from the defaults of 0 and 80, so a key lost in
    // writing or reading would show.
    ASSERT_EQ(write_store(file(), Prefs{1192, 397, 0, 1, 1, 1, 35}), QString());
    const StoreRead got = read_store(file());
    ASSERT_TRUE(got.prefs) << got.problem.toStdString();
    EXPECT_EQ(got.prefs->trails, 0);
    EXPECT_EQ(got.prefs->sound, 1);
    EXPECT_EQ(got.prefs->mono, 1);
    EXPECT_EQ(got.prefs->volume, 35);
}

TEST_F(SoundStore, RefusesAVolumeThatIsNoNumber) {
    write("[General]\npocket_size=1192\nball_size=397\ntrails=1\nvolume=loud\n");
    const StoreRead got = read_store(file());
    // One bad value refuses the whole store, although the three before it are good.
    EXPECT_FALSE(got.prefs);
    EXPECT_EQ(got.problem, "volume is not a whole number: \"loud\"");
}

// ---- The sound server's client ---------------------------------------------

// The client library and the mixer's thread come with the first sound: a
// service that has played none has neither, so start-up waits for none of it.
TEST(PulseSoundsNotYetPlayed, HaveStartedNoThreadAndLoadedNoSoundLibrary) {
    auto loaded = [] {
        // RTLD_NOLOAD gives a handle only when the library is already in the process, so asking
        // does not load it. A handle that is given counts as a reference, which dlclose() returns.
        void* lib = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (lib) dlclose(lib);
        return lib != nullptr;
    };
    // Linux lists each thread of the process as a folder here.
    auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    const bool loaded_before = loaded();  // by an earlier test's sound in this process
    const qsizetype before = threads();
    PulseSounds sounds;
    EXPECT_EQ(threads(), before);
    // Once an earlier test has loaded the library, finding it loaded says nothing about this
    // service.
    if (!loaded_before) {
        EXPECT_FALSE(loaded());
    }
}

// With a sound server that is not there, sounds are handed over at once, and
// once the service has found no server it refuses them with the reason.
TEST(PulseSoundsWithoutASoundServer, RefuseSoundsWithTheReasonOnceTheyHaveFoundNone) {
    QTemporaryDir dir;
    const QByteArray before = qgetenv("PULSE_SERVER");
    // The socket's path lies in a new, empty folder, so nothing answers even on a machine with a
    // sound server running.
    qputenv("PULSE_SERVER", ("unix:" + dir.filePath("no-server")).toLocal8Bit());
    {
        // The inner block destroys the service before the variable is put back, so it lives wholly
        // under the name set for the test.
        PulseSounds sounds;
        QString why;
        bool refused = false;
        // Sounds are accepted until the service has found no server, so the call is repeated every
        // 10 milliseconds, for at most 20 seconds, until one is refused.
        for (QDeadlineTimer until(20000); !refused && !until.hasExpired(); QThread::msleep(10))
            refused = !sounds.play({{SoundKind::ball, 1, 0}}, why);
        EXPECT_TRUE(refused);
        EXPECT_TRUE(why.startsWith("no sound server answers")) << why.toStdString();
        EXPECT_FALSE(sounds.play({{SoundKind::ball, 1, 0}}, why)) << "it stays refused";
    }
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing; isNull() keeps the two apart.
    if (before.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", before);
}

// ---- A sound server's null sink --------------------------------------------

// A null sink of a sound server started for the test, with the server named
// to this process's sound clients, and a recording of its monitor.
struct NullSink : testing::Test {
    QTemporaryDir dir;
    QString script = QString(QM_SOURCE_DIR) + "/tests/qt/null_sink.sh";
    // Read when the fixture is built, before SetUp() puts the test's server in its place.
    QByteArray old_server = qgetenv("PULSE_SERVER");
    // TearDown() runs even when SetUp() skips the test, so it needs to know whether there is a
    // server to stop.
    bool up = false;
    QProcess recorder;

    void SetUp() override {
        if (QProcess::execute("bash", {script, "start", dir.path()}) != 0)
            GTEST_SKIP() << "no sound server could be started (pulseaudio and pulseaudio-utils)";
        up = true;
        const QString server = "unix:" + dir.filePath("native");
        qputenv("PULSE_SERVER", server.toUtf8());
        recorder.setStandardOutputFile(dir.filePath("heard.raw"));
        // The monitor gives back what the sink plays. Two channels of 16 bits make four bytes a
        // frame, which listen() counts on.
        recorder.start("parec", {"--server=" + server, "-d", "null.monitor", "--format=s16le", "--rate=44100",
                                 "--channels=2", "--raw", "--latency-msec=10"});
        if (!recorder.waitForStarted(5000)) GTEST_SKIP() << "parec cannot be started (pulseaudio-utils)";
        // Recording once its first samples arrive.
        for (QDeadlineTimer until(5000); QFileInfo(dir.filePath("heard.raw")).size() == 0 && !until.hasExpired();)
            QThread::msleep(10);
    }
    void TearDown() override {
        // The recorder goes first, while its server still runs; the server is stopped last.
        if (recorder.state() != QProcess::NotRunning) {
            recorder.terminate();
            recorder.waitForFinished(5000);
        }
        if (old_server.isNull()) qunsetenv("PULSE_SERVER");
        else qputenv("PULSE_SERVER", old_server);
        if (up) QProcess::execute("bash", {script, "stop", dir.path()});
    }
    // What the sink heard over `ms` milliseconds, from now.
    std::vector<std::int16_t> listen(const std::function<void()>& play, int ms) {
        QFile heard(dir.filePath("heard.raw"));
        if (!heard.open(QIODevice::ReadOnly)) return {};
        // Rounding down to whole frames keeps left and right in their places: 1026 bytes give
        // 1024, where reading from 1026 would swap the channels. The position is taken before
        // play(), so older sound stays out.
        const qint64 from = heard.size() / 4 * 4;
        play();
        QThread::msleep(ms);
        heard.seek(from);
        const QByteArray bytes = heard.readAll();
        // Four bytes make two samples, and a frame not yet fully written is dropped: 10 bytes give
        // 4 samples, of which 8 bytes are copied.
        std::vector<std::int16_t> s(static_cast<std::size_t>(bytes.size()) / 4 * 2);
        std::memcpy(s.data(), bytes.constData(), s.size() * 2);
        return s;
    }
};

TEST_F(NullSink, RecordsAContactAtTheLeftOfTheTableLouderInTheLeftChannel) {
    const Cloth cloth{614.4, 614.4, 14131.2, 7065.6};
    Settings settings;
    settings.sound = SoundChoice::table;
    const std::optional<Sound> left =
        impact_sound(SoundKind::ball, 0.08 * cloth.width, cloth.left + 0.1 * cloth.width, cloth, settings);
    // impact_sound() may give no sound, and the optional is dereferenced below.
    ASSERT_TRUE(left);
    PulseSounds sounds;
    QString why;
    bool played = false;
    // The 800 milliseconds have to hold the connecting to the server and the sound itself, as this
    // is the first sound the service plays.
    const std::vector<std::int16_t> heard = listen([&] { played = sounds.play({*left}, why); }, 800);
    // A refusal is told apart from a sound that was accepted but did not reach the sink, which the
    // next check finds.
    ASSERT_TRUE(played) << why.toStdString();
    const Energy e = energy(heard);
    ASSERT_GT(e.left, 0) << "nothing reached the sink";
    // Four times the energy is twice the amplitude.
    EXPECT_GT(e.left, 4 * e.right);

    // Kind, speed and place stay the same, so any change between the channels comes from the mono
    // switch.
    settings.mono = true;
    const std::optional<Sound> mono =
        impact_sound(SoundKind::ball, 0.08 * cloth.width, cloth.left + 0.1 * cloth.width, cloth, settings);
    ASSERT_TRUE(mono);
    const Energy m = energy(listen([&] { played = sounds.play({*mono}, why); }, 800));
    ASSERT_TRUE(played) << why.toStdString();
    ASSERT_GT(m.left, 0) << "nothing reached the sink";
    EXPECT_NEAR(m.left / m.right, 1, 0.01) << "mono: both ears alike";
}

}  // namespace
}  // namespace qm
