#include "platform/x11/screen_lock.h"

#include "platform/x11/display.h"
#include "platform/x11/frame_flush.h"
#include "platform/x11/stay_on_top.h"
#include "platform/x11/window_manager_request.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <QWidget>
#include <algorithm>

#include <X11/Xlib.h>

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

}  // namespace

ScreenLock::ScreenLock(std::function<void(const std::string&)> refuse) : refuse_(std::move(refuse)) {
    // Precise: a coarse timer may fire up to a twentieth early, before the
    // frame that would have taken the check along (see tick()).
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(tickMs);
    QObject::connect(&tick_, &QTimer::timeout, [this] { tick(); });
    // A timer rather than a posted call: it needs no wake-up of the event
    // loop, which runs it as soon as it has done what is due now.
    endOfPass_.setSingleShot(true);
    endOfPass_.setInterval(0);
    QObject::connect(&endOfPass_, &QTimer::timeout, [this] { sendCheck(); });
    clock_.start();
}

ScreenLock::~ScreenLock() { stop(); }

void ScreenLock::start() {
    if (running_ || !target_.window) return;
    running_ = true;
    holding_ = false;
    covered_ = false;
    if (Display* dpy = display()) root_ = DefaultRootWindow(dpy);
    rootInput_.redirect(root_, target_.window);
    // Opened here rather than at start-up: the watch chains the X error
    // handler installed before it.
    if (!watch_)
        watch_ = std::make_unique<WindowWatch>([this](WatchedChange c, unsigned long w) { changed(c, w); });
    watch_->watch(target_.window);
    tick_.start();
    setFrameCompanion([this] { tick(true); });
    enforce();
}

void ScreenLock::stop() {
    if (!running_) return;
    running_ = false;
    tick_.stop();
    endOfPass_.stop();
    setFrameCompanion({});
    rootInput_.redirect(0, 0);
    drag_.follow(0);
    grab_.release();
    if (watch_) watch_->unwatch(target_.window);
    dialogs_.clear();
}

void ScreenLock::dialogShown(unsigned long window) {
    if (!running_ || !window) return;
    // Another client may destroy it at any moment; Qt can draw into it
    // before the watch has told that it is gone.
    expectGone(window);
    std::erase(dialogs_, window);
    dialogs_.push_back(window);
    drag_.follow(window);
    watch_->watch(window);
    enforce();
    keepOnTop();
}

void ScreenLock::dialogClosed(unsigned long window) {
    if (!running_) return;
    std::erase(dialogs_, window);
    drag_.follow(dialogs_.empty() ? 0 : dialogs_.back());
    watch_->unwatch(window);
    enforce();
}

// The safety net runs at most a tick after it last ran: at the timer, or
// earlier with any frame that the saver flushes, so that while the flock
// flies the check goes out in the same write as its frames (one wake-up
// of the server, not two) and the timer never fires.
//
// While the saver's window holds both grabs and no dialog is open, the
// requests of one tick are checked at the next: they take the grabs back
// as soon as the server reads them, whether or not the program waits for
// the replies, so only the verdict comes a tick later, and it counts from
// the moment the requests went out. No tick then waits for the server.
// With a dialog open the reply decides where the keyboard goes, and after
// a failure the grabs are taken and checked at once, as at any event.
void ScreenLock::tick(bool withFrame) {
    if (!running_ || enforcing_) return;
    tick_.start();
    // Requests sent a moment ago (two frames flushed close together) are
    // not waited for: the new ones stand for them, and a failure counts
    // from the older ones.
    const bool checkDue = grab_.checkPending() && clock_.elapsed() - checkSentAtMs_ >= tickMs / 2;
    if (checkDue && !held(grab_.check())) {
        holding_ = false;
        if (!failingSinceMs_) failingSinceMs_ = checkSentAtMs_;
        enforce();
        return;
    }
    if (holding_ && dialogs_.empty()) {
        if (!withFrame) {
            sendCheckAtEndOfPass();
            return;
        }
        // The frame is the last thing of its pass: the check goes now,
        // ahead of the frame's flush, and stands for one a timer asked for.
        endOfPass_.stop();
        sendCheck();
        return;
    }
    // The title bar's look at the pointer shares the check's round trip.
    drag_.ask();
    enforce();
    drag_.answer();
}

// The requests go out once the program has done whatever else is due at
// this moment (a frame, the clock), just before it waits again: their
// replies then find it waiting rather than busy on the connection, and a
// timer's tick and a frame's at the same moment send one check, not two.
void ScreenLock::sendCheckAtEndOfPass() { endOfPass_.start(); }

void ScreenLock::sendCheck() {
    if (!running_ || !holding_ || !dialogs_.empty()) return;  // taken and checked at once meanwhile
    if (!grab_.checkPending()) checkSentAtMs_ = clock_.elapsed();
    grab_.send(target_.window, target_.window);
}

bool ScreenLock::held(const GrabState& state) {
    return state.keyboard == GrabOutcome::Held && state.pointer == GrabOutcome::Held;
}

void ScreenLock::enforce() {
    if (!running_ || enforcing_) return;
    enforcing_ = true;
    // The keyboard to the topmost dialog that is on the screen, else to
    // the saver, else to the root: before the saver first maps, and while
    // a window manager hides it, the root holds both, as it is always on
    // the screen. The pointer goes with the keyboard, unless a dialog is
    // open over a saver that covers the whole screen.
    const bool letPointerGo = !dialogs_.empty() && covered_;
    GrabState state;
    unsigned long holder = 0;
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend() && !holder; ++it) {
        state = grab_.take(*it, letPointerGo ? 0 : *it);
        if (state.keyboard != GrabOutcome::NotViewable) holder = *it;
    }
    if (!holder) {
        state = grab_.take(target_.window, letPointerGo ? 0 : target_.window);
        if (state.keyboard != GrabOutcome::NotViewable) holder = target_.window;
    }
    if (!holder && root_) state = grab_.take(root_, root_);
    enforcing_ = false;

    // Held by the root, the grabs are taken again at every tick until
    // the saver's window holds them.
    holding_ = held(state) && holder;
    if (held(state)) {
        failingSinceMs_.reset();
        return;
    }
    if (!failingSinceMs_) failingSinceMs_ = clock_.elapsed();
    if (clock_.elapsed() - *failingSinceMs_ < refuseAfterMs) return;
    if (state.keyboard != GrabOutcome::Held)
        cannotHold(std::string("cannot hold the keyboard: ") + describe(state.keyboard));
    else
        cannotHold(std::string("cannot hold the pointer: ") + describe(state.pointer));
}

void ScreenLock::cannotHold(const std::string& why) {
    if (target_.locked && target_.locked()) {
        refuse_(why + "; the saver ends rather than show a locked screen that is not");
        return;
    }
    if (toldUnlocked_) return;
    toldUnlocked_ = true;
    std::fprintf(stderr, "tarv: %s; the saver runs on without password protection\n", why.c_str());
    std::fflush(stderr);
}

void ScreenLock::changed(WatchedChange change, unsigned long window) {
    if (!running_) return;
    switch (change) {
        case WatchedChange::Destroyed:
            if (window == target_.window) {
                cannotHold("the saver's window was destroyed by another program");
                return;
            }
            if (std::find(dialogs_.begin(), dialogs_.end(), window) != dialogs_.end()) {
                // It stays a dialog until it has closed: the keyboard goes
                // to the saver meanwhile, the pointer stays free.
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
            if (!dialogs_.empty() && window == dialogs_.back()) {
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
            if (!dialogs_.empty() && window == dialogs_.back()) focusTheDialog();
            break;
        case WatchedChange::GrabMoved:
        case WatchedChange::Unmapped:
        case WatchedChange::StateChanged:
            break;
    }
    enforce();
    keepOnTop();
}

void ScreenLock::focusTheDialog() {
    if (dialogs_.empty() || !shownWidget(dialogs_.back())) return;
    XSetInputFocus(watch_->display(), dialogs_.back(), RevertToParent, CurrentTime);
    XFlush(watch_->display());
}

void ScreenLock::keepDialogsMapped() {
    Display* dpy = watch_->display();
    for (unsigned long dialog : dialogs_) {
        XWindowAttributes attributes{};
        if (!shownWidget(dialog) || !XGetWindowAttributes(dpy, dialog, &attributes) ||
            attributes.map_state == IsViewable)
            continue;
        // A window manager that hid or minimized it shows it again, in
        // its place, when asked to activate it; a map request would have
        // it placed anew.
        if (rootChild(dpy, dialog) != dialog)
            askWindowManager(dpy, dialog, "_NET_ACTIVE_WINDOW", 2 /* a pager */, CurrentTime);
        else if (attributes.map_state == IsUnmapped)
            XMapWindow(dpy, dialog);
    }
}

void ScreenLock::keepOnTop() {
    if (!running_ || !watch_ || !watch_->connected()) return;
    // Only windows that Qt still shows: a dialog on its way out, or the
    // saver at its end, is left alone.
    if (!shownWidget(target_.window)) return;
    std::vector<unsigned long> dialogs;
    for (unsigned long dialog : dialogs_)
        if (shownWidget(dialog)) dialogs.push_back(dialog);
    const bool covered = x11::keepOnTop(watch_->display(), target_.window, dialogs);
    // After the saver's requests: a dialog asked to show again last ends
    // with the focus.
    keepDialogsMapped();
    watch_->drain();
    // Whether the pointer may go to a dialog's frame changed.
    if (covered != covered_) {
        covered_ = covered;
        enforce();
    }
}

}  // namespace tarv::x11
