// A full-screen window held by the program's lock, which lets the lock's
// grabs go at every key it receives, through Qt, as Qt does whenever a
// popup of its closes (the program's own connection is the only one that
// can end a grab held on the root), and says so on stdout. The lock tests
// see how soon the grabs come back.
//
//   lock_probe both|keyboard   (the keyboard alone: as while a dialog is
//                               open, when the pointer is free)
#include "platform/x11/screen_lock.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class LettingGo final : public QWidget {
public:
    explicit LettingGo(bool pointerToo) : pointerToo_(pointerToo) {}

protected:
    void keyPressEvent(QKeyEvent*) override {
        QWindow* window = windowHandle();
        window->setKeyboardGrabEnabled(false);
        if (pointerToo_) window->setMouseGrabEnabled(false);
        std::puts("let go");
        std::fflush(stdout);
    }

private:
    bool pointerToo_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "both") != 0 && std::strcmp(argv[1], "keyboard") != 0)) {
        std::fprintf(stderr, "usage: lock_probe both|keyboard\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    LettingGo window(std::strcmp(argv[1], "both") == 0);
    window.setWindowTitle("tarv lock probe");
    window.showFullScreen();
    tarv::x11::ScreenLock lock([](const std::string& message) {
        std::fprintf(stderr, "lock_probe: %s\n", message.c_str());
        std::exit(EXIT_FAILURE);
    });
    lock.setWindow({window.winId(), [] { return true; }});
    lock.start();
    return application.exec();
}
