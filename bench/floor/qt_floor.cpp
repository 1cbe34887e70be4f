// qt_floor: the least a Qt Widgets game window can cost here. An empty window
// that covers the screen as the game's does, with one push button, and
// nothing else. bench/compare.sh measures it beside the game and the peer, so
// that the part of the game's start-up and memory that is Qt's own shows.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Qt floor");
    QPushButton exit("Exit", &window);
    exit.setGeometry(8, 8, 96, 32);
    QObject::connect(&exit, &QPushButton::clicked, &app, &QApplication::quit);
    const QScreen* screen = QGuiApplication::primaryScreen();
    window.setGeometry(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
    window.showMaximized();
    return app.exec();
}
