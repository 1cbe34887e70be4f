// Games played in the window are kept as records: the kept corpus holds one
// played with the mouse and one with the keyboard, played here again and
// compared (or written there again when QM_RECORD_CORPUS is set, after a
// change of physics). A record played back in the window shows, at each
// shot's start and at its end, exactly what the window showed while the game
// was played; the replay is stepped by key and by click.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/playback.h"
#include "record/game_record.h"
#include "window_games.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(QM_SOURCE_DIR) / "tests" / "data" / "records";

// The record's text with the game's version left out: a new version plays the same games.
std::string without_version(const std::string& text) {
    GameRecord r = parse_record(text);
    r.header.game_version.clear();
    return record_text(r);
}

// Writes the record into the corpus when it is being recorded again, else
// checks that the corpus holds this very game.
void kept_in_corpus(const std::string& name, const std::string& text) {
    const fs::path path = kCorpus / name;
    if (qEnvironmentVariableIsSet("QM_RECORD_CORPUS")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(without_version(kept.str()), without_version(text))
        << "the game played in the window no longer plays as " << path
        << " records it; after a change of physics, run scripts/record-corpus.sh";
}

bool has_retry(const GameRecord& r) {
    for (const RecordEntry& e : r.entries)
        if (e.retry) return true;
    return false;
}

TEST_F(WindowPlayer, AGamePlayedWithTheMouseIsKeptAsTheCorpusHoldsIt) {
    play_with_the_mouse();
    const GameRecord r = parse_record(record());
    EXPECT_TRUE(r.header.interactive);
    EXPECT_TRUE(has_retry(r));
    EXPECT_NE(r.end.outcome, "unfinished");
    kept_in_corpus("window-mouse.quillmere", record());
}

TEST_F(WindowPlayer, AGamePlayedWithTheKeysIsKeptAsTheCorpusHoldsIt) {
    SKIP_UNLESS_KEYBOARD_FOCUS(view);
    play_with_the_keys();
    const GameRecord r = parse_record(record());
    EXPECT_TRUE(has_retry(r));
    EXPECT_EQ(r.entries.back().shot.trails, 0) << "trails were turned off from the keyboard";
    EXPECT_NE(r.end.outcome, "unfinished");
    kept_in_corpus("window-keys.quillmere", record());
}

// ---- The replay against the game as it was played ------------------------

// A second window, started as `quillmere --replay` starts it.
struct ReplayWindow {
    explicit ReplayWindow(const GameRecord& r)
        : p(platform, Screen{r.header.pixels_wide, r.header.pixels_high, r.header.twips_per_pixel}) {
        start_game(p);
        start_playback(p.ui, p.mode, p.settings, p.playback, r);
        WindowPlayer::hold_window_timers(view, p);
        view.resize(1024, 768);
        view.show();
    }
    HeadlessPlatform platform{99};
    Pool p;
    PoolView view{p.ui.window, 96};
};

// What the window shows of the game: the keyboard focus, which the player's
// clicks move and no record keeps, is taken away first.
QImage game_shown(PoolView& v) {
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    return WindowPlayer::shown(v);
}

// The rectangle of a control in the window's pixels (the window is at scale 1).
QRect pixels_of(const Control& c) {
    return QRect(int(c.left() / 15), int(c.top() / 15), int(c.width() / 15) + 2, int(c.height() / 15) + 2);
}

// How many pixels differ outside `left_outs`; on a difference the two images
// are written beside each other for a look.
int differing_pixels(QImage a, QImage b, const std::vector<QRect>& left_outs, const std::string& name) {
    if (a.size() != b.size()) return a.width() * a.height();
    for (const QRect& left_out : left_outs)
        for (QImage* img : {&a, &b})
            for (int y = std::max(0, left_out.top()); y <= std::min(img->height() - 1, left_out.bottom()); ++y)
                for (int x = std::max(0, left_out.left()); x <= std::min(img->width() - 1, left_out.right()); ++x)
                    img->setPixel(x, y, 0);
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    if (n > 0) {
        const QString base = QDir::temp().filePath(QString::fromStdString("quillmere-replay-" + name));
        a.save(base + "-played.png");
        b.save(base + "-replayed.png");
    }
    return n;
}

TEST_F(WindowPlayer, AReplayShowsAtEachShotsStartAndAtTheEndWhatThePlayedGameShowed) {
    std::vector<QImage> played;
    at_shot_start = [&] { played.push_back(game_shown(view)); };
    play_with_the_mouse();
    played.push_back(game_shown(view));  // the end, with its message
    // The game's own end messages, which the replay leaves to its status line.
    std::vector<QRect> end_messages;
    for (const Control* c : p.ui.window.graphics())
        if (c->kind() == Kind::Label && c->visible() && static_cast<const Label*>(c)->announced)
            end_messages.push_back(pixels_of(*c).adjusted(-1, -1, 1, 1));  // its repaint reaches a pixel round it
    const GameRecord r = parse_record(record());
    std::size_t shots = 0;
    for (const RecordEntry& e : r.entries) shots += e.retry ? 0 : 1;
    ASSERT_EQ(played.size(), shots + 1);
    view.hide();

    ReplayWindow replay(r);
    Pool& q = replay.p;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&replay.view));
    const QPoint on_cloth(int(q.ui.Table.left() / 15) + 4, int(q.ui.Table.top() / 15) + 4);
    auto step = [&](std::size_t k) {
        if (k % 2 == 0)
            QTest::keyClick(&replay.view, Qt::Key_Space);
        else
            QTest::mouseClick(&replay.view, Qt::LeftButton, {}, on_cloth);
    };
    for (std::size_t k = 0; k < shots; ++k) {
        SCOPED_TRACE("shot " + std::to_string(k + 1));
        // The recorded controls are set at the first aiming tick and shown by the next.
        ASSERT_TRUE(qm::step_until(q, [&] { return q.timers.aimingque.enabled() && q.playback.shots == k && q.playback.waited >= 2; }));
        EXPECT_EQ(q.ui.replay_status.caption, "Replay: shot " + std::to_string(k) + " of " + std::to_string(shots));
        // All but the replay's own status line and bar.
        const std::vector<QRect> replay_own{pixels_of(q.ui.replay_status), pixels_of(q.ui.replay_pause),
                                            pixels_of(q.ui.replay_slow), pixels_of(q.ui.replay_tick),
                                            pixels_of(q.ui.replay_next)};
        EXPECT_EQ(differing_pixels(played[k], game_shown(replay.view), replay_own, "shot" + std::to_string(k + 1)), 0);
        step(k);  // SHOOT at once
        ASSERT_TRUE(q.timers.ballrolling.enabled());
        step(k);  // the balls to rest at once
        EXPECT_EQ(q.playback.rolling, 0u);
    }
    ASSERT_TRUE(qm::step_until(q, [&] { return !q.playback.on; }));
    EXPECT_EQ(q.playback.differs, "");
    // One line says the end, with the score.
    const std::string end = "End of the replay: " + std::to_string(shots) + " shots; " +
                            (p.score.done == 1 ? "won" : "lost") + " with a score of " +
                            std::to_string(static_cast<long>(p.score.shots));
    EXPECT_EQ(q.ui.replay_status.caption.rfind(end, 0), 0u) << q.ui.replay_status.caption;
    end_messages.push_back(pixels_of(q.ui.replay_status));
    EXPECT_EQ(differing_pixels(played.back(), game_shown(replay.view), end_messages, "end"), 0);
}

}  // namespace
}  // namespace qm
