#include "platform/x11/reset_as_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace tarv::x11 {

namespace {

int signalPipe[2] = {-1, -1};

// Only a write is safe here; the event loop does the rest.
void onReset(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void takeResetsAsKeys(unsigned long saverWindow) {
    if (signalPipe[0] != -1 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [saverWindow] {
        char bytes[64];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        QWidget* saver = QWidget::find(static_cast<WId>(saverWindow));
        if (saver == nullptr || QApplication::activeModalWidget() != nullptr) return;
        QCoreApplication::postEvent(saver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
        QCoreApplication::postEvent(saver, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier));
    });
    struct sigaction action {};
    action.sa_handler = onReset;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace tarv::x11
