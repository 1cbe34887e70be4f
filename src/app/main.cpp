// quillmere: the game. Makes sure there is a display to open, creates the
// window, runs start-up before the window is first shown, then hands over to
// the event loop.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "flow/startup.h"
#include "state/pool.h"
#include "qt/bell.h"
#include "qt/pool_view.h"
#include "qt/qt_platform.h"
#include "version.h"

namespace {

bool is_set(const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
}

std::string value_of(const char* var) {
    const char* v = std::getenv(var);
    return v ? v : "";
}

// The value of a Qt option given on the command line (-platform, -display), or empty.
std::string qt_option(int argc, char** argv, std::string_view option) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.size() > 1 && a[0] == '-' && (a.substr(1) == option || a.substr(1) == std::string("-").append(option)))
            return argv[i + 1];
    }
    return {};
}

// What Qt is asked to open: the window systems, by -platform or
// QT_QPA_PLATFORM (a list separated by ';', each name perhaps followed by ':'
// and options), and the X11 display, by -display or DISPLAY.
struct Wanted {
    std::string platforms;
    std::string x_display;
};
Wanted wanted(int argc, char** argv) {
    Wanted w{qt_option(argc, argv, "platform"), qt_option(argc, argv, "display")};
    if (w.platforms.empty()) w.platforms = value_of("QT_QPA_PLATFORM");
    if (w.x_display.empty()) w.x_display = value_of("DISPLAY");
    return w;
}

// Why no window can be opened, or nothing when one may be. Platforms other
// than X11 and Wayland (offscreen, minimal, vnc, the frame buffer) need no
// display and are let through.
std::optional<std::string> missing_display(const Wanted& w) {
    const std::string& request = w.platforms;
    std::vector<std::string> lacking;
    bool named = false;
    for (std::size_t from = 0; from <= request.size();) {
        std::size_t to = request.find(';', from);
        if (to == std::string::npos) to = request.size();
        const std::string name = request.substr(from, std::min(request.find(':', from), to) - from);
        from = to + 1;
        if (name.empty()) continue;
        named = true;
        if (name == "xcb") {
            if (!w.x_display.empty()) return std::nullopt;
            lacking.push_back("DISPLAY is not set for the xcb platform");
        } else if (name.rfind("wayland", 0) == 0) {
            // Without WAYLAND_DISPLAY a Wayland client looks for wayland-0.
            struct stat st;
            const std::string runtime = value_of("XDG_RUNTIME_DIR");
            if (is_set("WAYLAND_DISPLAY") ||
                (!runtime.empty() && stat((runtime + "/wayland-0").c_str(), &st) == 0))
                return std::nullopt;
            lacking.push_back("WAYLAND_DISPLAY is not set and there is no wayland-0 in XDG_RUNTIME_DIR for the " +
                              name + " platform");
        } else {
            return std::nullopt;
        }
    }
    if (!named) {
        if (!w.x_display.empty() || is_set("WAYLAND_DISPLAY")) return std::nullopt;
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    std::string why;
    for (const std::string& l : lacking) why += (why.empty() ? "" : "; ") + l;
    return why;
}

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
    Wanted wanted;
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
    if (is_set("WAYLAND_DISPLAY")) shown += std::string(shown.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + value_of("WAYLAND_DISPLAY");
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

}  // namespace

int main(int argc, char** argv) {
    StartingUp start;
    start.wanted = wanted(argc, argv);
    if (const auto missing = missing_display(start.wanted)) {
        std::fprintf(stderr, "quillmere: no display: %s\n", missing->c_str());
        return 1;
    }
    starting_up = &start;
    start.previous = qInstallMessageHandler(hold_message);
    QApplication app(argc, argv);
    qInstallMessageHandler(start.previous);
    starting_up = nullptr;
    for (const HeldMessage& m : start.held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        if (start.previous) start.previous(m.type, context, m.text);
    }

    QApplication::setApplicationName("quillmere");
    QApplication::setOrganizationName("quillmere");
    QApplication::setApplicationVersion(qm::kVersion);
    QGuiApplication::setDesktopFileName(qm::kAppId);

    qm::QtPlatform platform;
    // The bell sound for a player to hear; the platforms that show nobody a
    // window keep quiet.
    const QString shown_on = QGuiApplication::platformName();
    if (shown_on != "offscreen" && shown_on != "minimal") platform.use_bell(std::make_unique<qm::CanberraBell>());
    QScreen* screen = QGuiApplication::primaryScreen();
    qm::Pool pool(platform, qm::primary_screen());
    qm::PoolView view(pool.window, screen ? screen->logicalDotsPerInch() : 96);
    QApplication::setWindowIcon(view.windowIcon());
    qm::wire_handlers(pool);
    qm::startup(pool);
    view.open(screen ? screen->geometry() : QRect(0, 0, 1024, 768));

    // For the tests that start the real program: press "Exit" by itself after
    // this many milliseconds, as a player would.
    bool timed = false;
    const int quit_after = qEnvironmentVariableIntValue("QUILLMERE_QUIT_AFTER_MS", &timed);
    if (timed && quit_after >= 0) QTimer::singleShot(quit_after, &view, [&pool] { pool.quit.click(); });
    return app.exec();
}
