// tarv-bench-minimal-qt: the least a Qt Widgets program does, as the
// yardstick for the saver's start-up time and memory: one plain window,
// as large as the screen, painted by Qt.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("tarv bench minimal Qt");
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return application.exec();
}
