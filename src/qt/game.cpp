// The game program: reads its command line (answering --help and --version
// there), and a game record to play back if one is given, checks that there
// is a display to open, creates the application and the window,
// runs start-up before the window is first shown, then hands over to the
// event loop.
#include "qt/game.h"

#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>

#include "flow/playback.h"
#include "flow/record_play.h"
#include "flow/startup.h"
#include "qt/bell.h"
#include "qt/command_line.h"
#include "qt/display_check.h"
#include "qt/pool_view.h"
#include "qt/qt_platform.h"
#include "state/pool.h"
#include "version.h"

namespace qm {
namespace {

// Qt ends the program with an abort when its window system cannot start (a
// display that is named but does not answer). While the application object is
// made, Qt's messages are held here; that end becomes one line and status 1,
// and on success the held messages go on as they came. Qt's handler is a plain
// function, hence this one file-level record.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};
struct StartingUp {
    DisplayRequest wanted;
    DisplayEnv env;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};
StartingUp* starting_up = nullptr;

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        starting_up->held.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                                     context.function ? context.function : "", context.line, text});
        return;
    }
    std::string shown;
    if (!starting_up->wanted.x_display.empty()) shown = "DISPLAY=" + starting_up->wanted.x_display;
    const std::string& wayland = starting_up->env.wayland_display;
    if (!wayland.empty()) shown += std::string(shown.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
    std::string detail;
    for (const HeldMessage& m : starting_up->held)
        if (m.category.rfind("qt.qpa", 0) == 0 && m.type != QtDebugMsg) {
            detail = m.text.toStdString();
            break;
        }
    std::fprintf(stderr, "quillmere: the display cannot be opened%s%s%s%s\n", shown.empty() ? "" : " (",
                 shown.c_str(), shown.empty() ? "" : ")", detail.empty() ? "" : (": " + detail).c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// The arguments as Qt reads them.
QStringList arguments_of(int argc, char** argv) {
    QStringList out;
    for (int i = 0; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]);
    return out;
}
// A game record's name with the bytes it was given with, which a name that is
// not UTF-8 would not keep through QString.
std::string file_name(const QString& name, int argc, char** argv) {
    for (int i = argc - 1; i > 0; --i)
        if (QString::fromLocal8Bit(argv[i]) == name) return argv[i];
    return QFile::encodeName(name).toStdString();
}

// --help and --version, written to standard output; 1 when it cannot be written.
int print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int run_game(int argc, char** argv) {
    // The command line is read, and a bad one or a bad record refused, before
    // any window system is asked for: --help needs no display.
    const GameArguments args = read_game_arguments(arguments_of(argc, argv));
    switch (args.ask) {
        case GameArguments::Ask::help: return print(game_help());
        case GameArguments::Ask::version: return print(std::string("quillmere ") + kVersion + "\n");
        case GameArguments::Ask::refused:
            std::fprintf(stderr, "quillmere: %s; see 'quillmere --help'\n", args.refusal.c_str());
            return 2;
        case GameArguments::Ask::play: break;
    }
    std::optional<GameRecord> record;
    if (!args.replay.isEmpty()) {
        const std::string path = file_name(args.replay, argc, argv);
        try {
            record = load_record(path);
            check_on_table(*record);
        } catch (const RecordError& e) {
            std::fprintf(stderr, "quillmere: %s\n", describe(path, e).c_str());
            return 2;
        }
    }

#ifdef __GLIBC__
    // The large images of a paint (a style's button panel, which grows with
    // the screen) live only while it draws. By default the C library raises
    // its threshold for taking memory straight from the system to the largest
    // such block freed, and from then on keeps blocks that size in the heap;
    // a fixed threshold gives each one back as soon as it is freed. The
    // pieces the surface is drawn through (at most 256 kB) stay below it.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    // Qt keeps its arguments for the application's life.
    std::vector<std::string> qt_args = qt_arguments(argc, argv);
    std::vector<char*> qt_argv;
    for (std::string& a : qt_args) qt_argv.push_back(a.data());
    qt_argv.push_back(nullptr);
    int qt_argc = static_cast<int>(qt_args.size());
    StartingUp start;
    start.env = DisplayEnv::of_process();
    start.wanted = display_request(qt_argc, qt_argv.data(), start.env);
    if (const auto missing = missing_display(start.wanted, start.env)) {
        std::fprintf(stderr, "quillmere: no display: %s\n", missing->c_str());
        return 1;
    }
    starting_up = &start;
    start.previous = qInstallMessageHandler(hold_message);
    QApplication app(qt_argc, qt_argv.data());
    qInstallMessageHandler(start.previous);
    starting_up = nullptr;
    for (const HeldMessage& m : start.held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        if (start.previous) start.previous(m.type, context, m.text);
    }

    // Qt's style keeps each button's drawn panel, one per size and state, in
    // the pixmap cache, up to 10 MB: the panels grow with the screen, and at
    // 3840 x 2160 they alone took some 3 MB. A small cache still keeps the
    // small panels; a larger one is drawn afresh, to the same pixels, when
    // its button repaints.
    QPixmapCache::setCacheLimit(256);  // kB

    QApplication::setApplicationName("quillmere");
    QApplication::setOrganizationName("quillmere");
    QApplication::setApplicationVersion(kVersion);
    QGuiApplication::setDesktopFileName(kAppId);

    QtPlatform platform;
    // The bell sound for a player to hear; the platforms that show nobody a
    // window keep quiet.
    const QString shown_on = QGuiApplication::platformName();
    if (shown_on != "offscreen" && shown_on != "minimal") platform.use_bell(std::make_unique<CanberraBell>());
    QScreen* screen = QGuiApplication::primaryScreen();
    // A record plays back on the table of the screen it was played on, fitted into this one.
    const Screen table_screen =
        record ? Screen{record->header.pixels_wide, record->header.pixels_high, record->header.twips_per_pixel}
               : primary_screen();
    Pool pool(platform, table_screen);
    pool.log.self_play = args.record_self_play;
    PoolView view(pool.ui.window, screen ? screen->logicalDotsPerInch() : 96);
    QApplication::setWindowIcon(view.windowIcon());
    start_game(pool);
    if (record) start_playback(pool.ui, pool.mode, pool.settings, pool.playback, std::move(*record));
    view.open(screen ? screen->geometry() : QRect(0, 0, 1024, 768));

    // For the tests that start the real program: press "Exit" by itself after
    // this many milliseconds, as a player would.
    bool timed = false;
    const int quit_after = qEnvironmentVariableIntValue("QUILLMERE_QUIT_AFTER_MS", &timed);
    if (timed && quit_after >= 0) QTimer::singleShot(quit_after, &view, [&pool] { pool.ui.quit.click(); });
    return app.exec();
}

}  // namespace qm
