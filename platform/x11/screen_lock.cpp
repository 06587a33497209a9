#include "platform/x11/screen_lock.h"

#include "platform/x11/display.h"
#include "platform/x11/frame_flush.h"
#include "platform/x11/stay_on_top.h"
#include "platform/x11/window_manager_request.h"
#include "platform/x11/window_property.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <QWidget>
#include <algorithm>
#include <cstdio>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

// The program's widget behind one of its windows, when Qt still shows it.
QWidget* shownWidget(unsigned long window) {
    QWidget* widget = QWidget::find(static_cast<WId>(window));
    return widget && widget->isVisible() ? widget : nullptr;
}

// Qt's later requests on a window that another client destroyed, and on
// its native children, fail: expected errors, not to be reported.
void expectGone(unsigned long window) {
    windowMayVanish(window);
    if (QWidget* widget = QWidget::find(static_cast<WId>(window)))
        for (QWidget* child : widget->findChildren<QWidget*>())
            if (const WId id = child->internalWinId()) windowMayVanish(id);
}

// Another client reparented the saver into a window of its own, out of
// sight (an unmapped one): the window of the root's that holds it belongs
// neither to the program nor to the window manager, whose frames these
// are. A window's id carries the resource base of the client that made it.
bool keptAwayByAnotherClient(Display* dpy, Window saver) {
    const Window top = rootChild(dpy, saver);
    if (!top || top == saver) return false;
    xcb_connection_t* c = connection();
    if (!c) return false;
    const unsigned long client = ~static_cast<unsigned long>(xcb_get_setup(c)->resource_id_mask);
    if ((top & client) == (saver & client)) return false;
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    const auto windowManager = longsProperty(dpy, DefaultRootWindow(dpy), check, XA_WINDOW, 1);
    return !windowManager || windowManager->empty() ||
           (top & client) != (static_cast<unsigned long>((*windowManager)[0]) & client);
}

}  // namespace

ScreenLock::ScreenLock(std::function<void(const std::string&)> refuse) : refuse_(std::move(refuse)) {
    // Precise: a coarse timer may fire up to a twentieth early, before the
    // frame that would have taken the check along (see LockEngine::tick).
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(tickMs);
    QObject::connect(&tick_, &QTimer::timeout, [this] { tick(); });
    // A timer rather than a posted call: it needs no wake-up of the event
    // loop, which runs it as soon as it has done what is due now.
    endOfPass_.setSingleShot(true);
    endOfPass_.setInterval(0);
    QObject::connect(&endOfPass_, &QTimer::timeout, [this] { engine_.sendCheck(); });
    clock_.start();
}

ScreenLock::~ScreenLock() { stop(); }

void ScreenLock::start() {
    if (engine_.running() || !target_.window) return;
    unsigned long root = 0;
    if (Display* dpy = display()) root = DefaultRootWindow(dpy);
    rootInput_.redirect(root, target_.window, [this] { return keyWindow(); });
    covers_.cover(display(), root);
    // Opened with the first run of the saver: the program's other modes
    // need no second connection.
    if (!watch_)
        watch_ = std::make_unique<WindowWatch>([this](WatchedChange c, unsigned long w) { changed(c, w); });
    watch_->watch(target_.window);
    for (unsigned long cover : covers_.windows()) watch_->watch(cover);
    tick_.start();
    setFrameCompanion([this] { tick(true); });
    engine_.start(root);
}

void ScreenLock::stop() {
    if (!engine_.running()) return;
    for (unsigned long dialog : engine_.dialogs()) watch_->unwatch(dialog);
    engine_.stop();
    tick_.stop();
    endOfPass_.stop();
    setFrameCompanion({});
    rootInput_.redirect(0, 0);
    frames_.clear();
    grab_.release();
    if (watch_)
        for (unsigned long cover : covers_.windows()) watch_->unwatch(cover);
    covers_.uncover();
    if (watch_) watch_->unwatch(target_.window);
}

GrabState ScreenLock::take(unsigned long keyboardWindow, unsigned long pointerWindow) {
    return grab_.take(keyboardWindow, pointerWindow);
}

void ScreenLock::send(unsigned long keyboardWindow, unsigned long pointerWindow) {
    grab_.send(keyboardWindow, pointerWindow);
}

void ScreenLock::tell(const std::string& message) {
    std::fprintf(stderr, "tarv: %s\n", message.c_str());
    std::fflush(stderr);
}

bool ScreenLock::framesItself(unsigned long window) const {
    if (!engine_.running()) return false;
    const QWidget* widget = QWidget::find(static_cast<WId>(window));
    return widget && widget->isWindow() && widget->windowFlags().testFlag(Qt::BypassWindowManagerHint) &&
           !widget->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void ScreenLock::dialogShown(unsigned long window) {
    if (!engine_.running() || !window) return;
    // Another client may destroy it at any moment; Qt can draw into it
    // before the watch has told that it is gone.
    expectGone(window);
    if (framesItself(window)) frames_.push_back(std::make_unique<DialogFrame>(window));
    // Known as a dialog before the watch reports on it: it may have
    // mapped already.
    engine_.dialogShown(window);
    watch_->watch(window);
    keepOnTop();
    tickSoonerWhenDue();
}

void ScreenLock::dialogClosed(unsigned long window) {
    if (!engine_.running()) return;
    watch_->unwatch(window);
    std::erase_if(frames_, [window](const auto& frame) { return frame->dialog() == window; });
    engine_.dialogClosed(window);
    tickSoonerWhenDue();
}

void ScreenLock::lookAgain() {
    if (!engine_.running()) return;
    watch_->drain();
    engine_.enforce();
    keepOnTop();
    tickSoonerWhenDue();
}

void ScreenLock::tick(bool withFrame) {
    if (!engine_.running()) return;
    if (withFrame) endOfPass_.stop();
    // A window manager busy with another client's requests may act on the
    // ones that show the dialog again before its own work hides it: they
    // go again at the tick until the dialog is back.
    if (dialogOffTheScreen_) keepOnTop();
    engine_.tick(withFrame);
    tick_.start(engine_.tickDueMs());
}

void ScreenLock::tickSoonerWhenDue() {
    if (engine_.running() && engine_.tickDueMs() < tick_.interval()) tick_.start(engine_.tickDueMs());
}

void ScreenLock::changed(WatchedChange change, unsigned long window) {
    if (!engine_.running()) return;
    const auto& dialogs = engine_.dialogs();
    switch (change) {
        case WatchedChange::Destroyed:
            if (window == target_.window) {
                engine_.saverGone("the saver's window was destroyed by another program");
                return;
            }
            if (std::find(dialogs.begin(), dialogs.end(), window) != dialogs.end()) {
                // It stays a dialog until it has closed: the keyboard goes
                // to the saver meanwhile.
                expectGone(window);
                // The dialog can no longer be used: it closes as if by its
                // close box, once this event has been dealt with.
                QTimer::singleShot(0, [window] {
                    if (QWidget* widget = QWidget::find(static_cast<WId>(window))) widget->close();
                });
            }
            break;
        case WatchedChange::StackChanged:
            keepOnTop();
            return;
        case WatchedChange::Focused:
            // The saver focused while a dialog is open (a click on it): Qt
            // would hand the keys to the saver, where the dialog blocks
            // them, and a window manager may raise the saver above the
            // dialog, out of sight. The dialog takes the focus back at
            // once (at the server's time, so the request always holds).
            if (window == target_.window) focusTheDialog();
            break;
        case WatchedChange::FocusLeft:
            // Another client took the focus from the dialog (any client may
            // set it): the keys still come to the dialog through the grab,
            // but Qt takes a window without the focus for inactive, where
            // its access keys do nothing. The dialog takes it back, unless
            // it went to a window of the program's own.
            if (!dialogs.empty() && window == dialogs.back()) {
                Window focus = 0;
                int revert = 0;
                XGetInputFocus(watch_->display(), &focus, &revert);
                if (focus == None || focus == PointerRoot || !QWidget::find(static_cast<WId>(focus)))
                    focusTheDialog();
            }
            break;
        case WatchedChange::Mapped:
            // A dialog shown again after a window manager hid it: the
            // saver may have taken the focus meanwhile.
            if (!dialogs.empty() && window == dialogs.back()) focusTheDialog();
            break;
        case WatchedChange::GrabMoved:
        case WatchedChange::PointerEntered:
        case WatchedChange::Unmapped:
        case WatchedChange::StateChanged:
            break;
    }
    engine_.enforce();
    keepOnTop();
    tickSoonerWhenDue();
}

unsigned long ScreenLock::keyWindow() const {
    const auto& dialogs = engine_.dialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (shownWidget(*it)) return *it;
    return target_.window;
}

void ScreenLock::focusTheDialog() {
    const auto& dialogs = engine_.dialogs();
    if (dialogs.empty() || !shownWidget(dialogs.back())) return;
    XSetInputFocus(watch_->display(), dialogs.back(), RevertToParent, CurrentTime);
    XFlush(watch_->display());
}

void ScreenLock::keepDialogsMapped() {
    Display* dpy = watch_->display();
    for (unsigned long dialog : engine_.dialogs()) {
        const QWidget* widget = shownWidget(dialog);
        XWindowAttributes attributes{};
        if (!widget || !XGetWindowAttributes(dpy, dialog, &attributes)) continue;
        const bool inAnotherWindow = rootChild(dpy, dialog) != dialog;
        if (framesItself(dialog)) {
            // No window manager holds an unmanaged dialog: inside another
            // window, another client put it there, out of its frame and
            // maybe out of sight. Back on the root, in its place.
            if (inAnotherWindow) {
                const QRect place = widget->geometry();
                XReparentWindow(dpy, dialog, DefaultRootWindow(dpy), place.x(), place.y());
            }
            if (inAnotherWindow || attributes.map_state == IsUnmapped) XMapWindow(dpy, dialog);
            continue;
        }
        if (attributes.map_state == IsViewable) continue;
        // A window manager that hid or minimized it shows it again, in
        // its place, when asked to activate it; a map request would have
        // it placed anew.
        // It is asked back onto every desktop first: a window manager may
        // have moved it with the saver, whose transient it is, when
        // another client sent the saver to another desktop.
        if (inAnotherWindow) {
            askWindowManager(dpy, dialog, "_NET_WM_DESKTOP", static_cast<long>(0xFFFFFFFF), 2 /* a pager */);
            askWindowManager(dpy, dialog, "_NET_ACTIVE_WINDOW", 2 /* a pager */, CurrentTime);
        } else if (attributes.map_state == IsUnmapped) {
            XMapWindow(dpy, dialog);
        }
    }
}

void ScreenLock::keepOnTop() {
    if (!engine_.running() || !watch_ || !watch_->connected()) return;
    // Only windows that Qt still shows: a dialog on its way out, or the
    // saver at its end, is left alone.
    if (!shownWidget(target_.window)) return;
    Display* dpy = watch_->display();
    // Back on the root, mapped: a window manager manages it anew.
    if (keptAwayByAnotherClient(dpy, target_.window)) {
        XReparentWindow(dpy, target_.window, DefaultRootWindow(dpy), 0, 0);
        XMapWindow(dpy, target_.window);
    }
    const std::vector<unsigned long> dialogs = shownDialogsAndFrames();
    // Whether the topmost dialog is on the screen, from before anything
    // is requested.
    XWindowAttributes topmost{};
    const bool dialogOnScreen = !dialogs.empty() && dialogs.back() == engine_.dialogs().back() &&
                                XGetWindowAttributes(dpy, dialogs.back(), &topmost) &&
                                topmost.map_state == IsViewable;
    x11::keepOnTop(dpy, target_.window, dialogs);
    // The other screens too, whatever the saver's needed.
    covers_.keepOnTop(dpy);
    // After the saver's requests: a dialog asked to show again last ends
    // with the focus.
    keepDialogsMapped();
    watch_->drain();
    dialogOffTheScreen_ = !dialogs.empty() && !dialogOnScreen;
}

std::vector<unsigned long> ScreenLock::shownDialogsAndFrames() const {
    std::vector<unsigned long> windows;
    for (unsigned long dialog : engine_.dialogs()) {
        if (!shownWidget(dialog)) continue;
        for (const auto& frame : frames_)
            if (frame->dialog() == dialog && frame->window()) windows.push_back(frame->window());
        windows.push_back(dialog);
    }
    return windows;
}

}  // namespace tarv::x11
