#include "platform/x11/x11_system.h"

#include "platform/forms/qt/control_surface.h"
#include "platform/forms/qt/no_context_menus.h"
#include "platform/saver_status.h"
#include "platform/system_calls.h"
#include "platform/x11/dialog_frame.h"
#include "platform/x11/display.h"
#include "platform/x11/find_window.h"
#include "platform/x11/foreign_windows.h"
#include "platform/x11/forged_input.h"
#include "platform/x11/frame_extents.h"
#include "platform/x11/lent_painter.h"
#include "platform/x11/message_box.h"
#include "platform/x11/native_window.h"
#include "platform/x11/server_surface.h"
#include "platform/x11/window_messages.h"
#include "platform/x11/window_rect.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <QApplication>
#include <QScreen>
#include <QTime>
#include <cstdio>
#include <cstdlib>

// Xlib's macros clash with Qt's headers: Xlib comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace tarv::x11 {

namespace {

QScreen* screen() { return QGuiApplication::primaryScreen(); }

// A handle as the program holds it: the X window id's 32 bits, as a
// signed number.
Window windowOf(HWND handle) { return static_cast<Window>(static_cast<std::uint32_t>(handle)); }

// Ends the program at once, after one line on stderr, with the status that
// tells the host the saver was not closed: a lock that gives up is started
// again.
[[noreturn]] void endWithFailure(const std::string& message) {
    std::fprintf(stderr, "tarv: %s\n", message.c_str());
    std::fflush(nullptr);
    if (Display* dpy = display()) XSync(dpy, False);
    std::_Exit(saverEndedUnclosedStatus);
}

}  // namespace

X11System::X11System()
    : lock_(endWithFailure), longPasses_(ScreenLock::tickMs * 4, [this] { lock_.lookAgain(); }) {
    reportUntrappedXErrors();
    deliverWindowMessages();
    watchForeignParents();
    forms::refuseContextMenus();
    ignoreForgedInput();
}

X11System::~X11System() = default;

std::int32_t X11System::ShowCursor(bool show) {
    cursorCount_ += show ? 1 : -1;
    const bool hide = cursorCount_ < 0;
    if (hide != cursorHidden_) {
        if (Display* dpy = display()) {
            // On every screen: the saver covers them all.
            for (int screen = 0; screen < ScreenCount(dpy); ++screen)
                if (hide)
                    XFixesHideCursor(dpy, RootWindow(dpy, screen));
                else
                    XFixesShowCursor(dpy, RootWindow(dpy, screen));
            XFlush(dpy);
        }
        cursorHidden_ = hide;
    }
    return cursorCount_;
}

std::int32_t X11System::SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                              std::uint32_t) {
    if (action != SPI_SETSCREENSAVERRUNNING) return 0;
    if (pvParam) *static_cast<std::int32_t*>(pvParam) = saverRunning_ ? 1 : 0;
    saverRunning_ = uiParam != 0;
    // While a screen saver runs no other client may receive input.
    if (saverRunning_)
        lock_.start();
    else
        lock_.stop();
    return 1;
}

HWND X11System::FindWindowA(const char*, const char* windowName) {
    return static_cast<HWND>(findTopLevelWindow(display(), windowName));
}

std::int32_t X11System::GetWindowRect(HWND window, RECT& rect) {
    return outerWindowRect(display(), windowOf(window), rect) ? 1 : 0;
}

void X11System::SetTransientFor(HWND window, HWND owner) {
    Display* dpy = display();
    if (!dpy || owner == 0) return;
    // The owner is another client's window and may be gone already.
    XErrorTrap trap(dpy);
    const Window topLevel = clientTopLevel(dpy, windowOf(owner));
    if (topLevel == 0 || trap.failed()) return;
    XSetTransientForHint(dpy, windowOf(window), topLevel);
    XFlush(dpy);
}

HWND X11System::FindRunningSaver(const char* caption) {
    return static_cast<HWND>(findRunningSaver(display(), caption, programWindowClass));
}
std::int32_t X11System::GetClientRect(HWND window, RECT& rect) { return clientRect(display(), window, rect); }

HWND X11System::SetParent(HWND child, HWND newParent) { return reparent(display(), child, newParent); }

std::int32_t X11System::IsWindow(HWND window) { return windowExists(display(), window) ? 1 : 0; }

void X11System::Beep() {
    if (Display* dpy = display()) {
        XBell(dpy, 0);
        XFlush(dpy);
    }
}

std::int32_t X11System::MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    // The message box is a dialog over the saver while it is open.
    unsigned long shown = 0;
    return showMessageBox(prompt, buttons, title, lock_.running(), [&](unsigned long box) {
        if (box)
            lock_.dialogShown(shown = box);
        else
            lock_.dialogClosed(shown);
    });
}

double X11System::ScreenWidth() { return screen()->geometry().width() * TwipsPerPixelX(); }
double X11System::ScreenHeight() { return screen()->geometry().height() * TwipsPerPixelY(); }
double X11System::TwipsPerPixelX() { return 1440.0 / screen()->logicalDotsPerInchX(); }
double X11System::TwipsPerPixelY() { return 1440.0 / screen()->logicalDotsPerInchY(); }

double X11System::SecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void X11System::Flush() {
    if (Display* dpy = display()) XSync(dpy, False);
}

void X11System::End() {
    lock_.stop();
    Flush();
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

// A window that the lock frames has its frame at once, with no window
// manager to ask.
std::optional<FrameExtents> X11System::RequestFrameExtents(HWND window) {
    if (lock_.framesItself(windowOf(window))) return DialogFrame::extents;
    return requestFrameExtents(display(), windowOf(window), frameAnswerWait);
}

std::optional<FrameExtents> X11System::ReportedFrameExtents(HWND window) {
    if (lock_.framesItself(windowOf(window))) return DialogFrame::extents;
    return reportedFrameExtents(display(), windowOf(window));
}

void X11System::PrepareTopLevel(HWND window, const TopLevelHints& hints) {
    prepareTopLevel(display(), windowOf(window), hints);
}

void X11System::KeepAbove(HWND window) { keepAbove(display(), windowOf(window)); }

void X11System::ModalShown(HWND dialog) { lock_.dialogShown(windowOf(dialog)); }

void X11System::ModalClosed(HWND dialog) { lock_.dialogClosed(windowOf(dialog)); }

std::unique_ptr<forms::ControlSurface> X11System::makeControlSurface(QWidget& window) {
    return ServerSurface::make(window);
}

void X11System::controlLookChanged(QWidget& control) { repaintIfLent(control); }

void X11System::lastFormUnloaded() { QCoreApplication::quit(); }

}  // namespace tarv::x11
