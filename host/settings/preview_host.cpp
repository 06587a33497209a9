#include "host/settings/preview_host.h"

#include "host/common/tarv_program.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include <X11/Xlib.h>

#include <iostream>

namespace tarv::host {

namespace {

// The preview ends at its next frame tick, 200 ms after the request at most.
constexpr int closeWaitMs = 2000;
constexpr int askAgainMs = 50;
constexpr int forceWaitMs = 1000;

Display* xDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace

PreviewHost::PreviewHost(QWidget& area) : area_(area) {}

PreviewHost::~PreviewHost() { Stop(); }

bool PreviewHost::Running() const { return process_ != nullptr && process_->state() != QProcess::NotRunning; }

bool PreviewHost::Start(QString& error) {
    if (Running()) return true;
    const QString program = FindTarvProgram();
    if (program.isEmpty()) {
        error = TarvNotFoundText();
        return false;
    }
    delete process_;
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    process_->start(program, {QStringLiteral("/P"), QString::number(area_.winId())});
    if (!process_->waitForStarted()) {
        error = QCoreApplication::translate("tarv::host", "%1 could not be started: %2")
                    .arg(program, process_->errorString());
        return false;
    }
    return true;
}

void PreviewHost::Stop() {
    if (!Running()) return;
    // A preview that has only just started may not have put its window
    // into the area yet, and a request sent to no window reaches nobody:
    // ask again until it has ended or the wait is over.
    QElapsedTimer waited;
    waited.start();
    bool ended = false;
    while (!ended && waited.elapsed() < closeWaitMs) {
        AskChildrenToClose();
        ended = process_->waitForFinished(askAgainMs);
    }
    if (!ended) {
        std::cerr << "tarv-settings: the preview did not end when asked; it is ended by force" << std::endl;
        process_->kill();
        process_->waitForFinished(forceWaitMs);
    } else if (process_->exitStatus() != QProcess::NormalExit || process_->exitCode() != 0) {
        std::cerr << "tarv-settings: the preview ended with status " << process_->exitCode() << std::endl;
    }
}

void PreviewHost::AskChildrenToClose() {
    Display* dpy = xDisplay();
    if (dpy == nullptr) return;
    const Window area = static_cast<Window>(area_.winId());
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, area, &root, &parent, &children, &count)) return;
    const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    for (unsigned i = 0; i < count; ++i) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, children[i], False, NoEventMask, &event);
    }
    if (children != nullptr) XFree(children);
    XFlush(dpy);
}

}  // namespace tarv::host
