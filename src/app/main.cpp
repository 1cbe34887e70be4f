// quillmere: the game. Creates the window, runs start-up before the window is
// first shown, then hands over to the event loop.
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "flow/startup.h"
#include "state/pool.h"
#include "ui/qt/pool_view.h"
#include "ui/qt/qt_platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("quillmere");
    QApplication::setOrganizationName("quillmere");
    QGuiApplication::setDesktopFileName("quillmere");

    qm::QtPlatform platform;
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
