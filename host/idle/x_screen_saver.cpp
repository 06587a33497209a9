/*
 * Borrows the X server's idle timer and turns what the server reports into Qt signals. open()
 * checks the display before the constructor saves the server's settings, so that setTimeout() and
 * the destructor can put them back. Events reach drain() from the socket notifier, from the event
 * loop just before it blocks, and from the reset watch, and drain() emits saverOn() or
 * lockRequested(). lookForReset() combines the polled idle time with the input flag drain() sets,
 * to tell a reset by another client from real input. One Display connection is shared by all of
 * it, so the order of its requests and replies matters.
 */
#include "host/idle/x_screen_saver.h"

#include "host/idle/running_saver.h"
#include "host/idle/x_errors.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

namespace tarv::host {

namespace {

constexpr int resetLookMs = 250;

}  // namespace

std::unique_ptr<XScreenSaver> XScreenSaver::open(std::string& error) {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        const char* name = XDisplayName(nullptr);
        error = std::string("cannot open the display \"") + (name ? name : "") + "\"";
        return nullptr;
    }
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(dpy, &eventBase, &errorBase)) {
        // The text is built before the close, because DisplayString points into the Display that
        // XCloseDisplay frees.
        error = std::string("the display ") + DisplayString(dpy) + " has no MIT-SCREEN-SAVER extension";
        XCloseDisplay(dpy);
        return nullptr;
    }
    reportXErrors();
    std::unique_ptr<XScreenSaver> saver(new XScreenSaver(dpy));
    saver->eventBase_ = eventBase;
    return saver;
}

XScreenSaver::XScreenSaver(Display* dpy) : dpy_(dpy), displayName_(DisplayString(dpy)) {
    const Window root = DefaultRootWindow(dpy_);
    // Read before any request of ours changes the timer; these values are what setTimeout(0) and
    // the destructor restore.
    XGetScreenSaver(dpy_, &found_.timeout, &found_.interval, &found_.preferBlanking, &found_.allowExposures);
    const std::string screen = std::to_string(DefaultScreen(dpy_));
    // One selection for each screen number: on screen 0 the name is _TARV_IDLE_S0.
    selection_ = XInternAtom(dpy_, ("_TARV_IDLE_S" + screen).c_str(), False);
    lockMessage_ = XInternAtom(dpy_, "_TARV_IDLE_LOCK", False);
    // A window that never maps: it owns the selection and takes lock requests.
    ownerWindow_ =
        XCreateWindow(dpy_, root, -1, -1, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, 0, nullptr);
    XScreenSaverSelectInput(dpy_, root, ScreenSaverNotifyMask);

    int opcode = 0, event = 0, error = 0, major = 2, minor = 0;
    if (XQueryExtension(dpy_, "XInputExtension", &opcode, &event, &error) &&
        XIQueryVersion(dpy_, &major, &minor) == Success) {
        // Left at -1 without XInput 2, which turns watchResets() into a no-op, so sessionReset()
        // is then never emitted.
        inputOpcode_ = opcode;
    }
    // A reset shows only in the idle time, which the server tells when asked.
    resetLook_ = new QTimer(this);
    resetLook_->setInterval(resetLookMs);
    connect(resetLook_, &QTimer::timeout, this, &XScreenSaver::lookForReset);

    notifier_ = new QSocketNotifier(ConnectionNumber(dpy_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &XScreenSaver::drain);
    // Replies read during our own requests may bring events along; they
    // wait in Xlib's queue, where the socket notifier cannot see them.
    connect(QAbstractEventDispatcher::instance(QThread::currentThread()),
            &QAbstractEventDispatcher::aboutToBlock, this, &XScreenSaver::drain);
}

XScreenSaver::~XScreenSaver() {
    // Empty when no time-out of ours is in force, so a run that never set one leaves the server's
    // values alone.
    if (timeout_) {
        XSetScreenSaver(dpy_, found_.timeout, found_.interval, found_.preferBlanking, found_.allowExposures);
    }
    if (attributesSet_) XScreenSaverUnsetAttributes(dpy_, DefaultRootWindow(dpy_));
    if (suspended_) XScreenSaverSuspend(dpy_, False);
    XDestroyWindow(dpy_, ownerWindow_);
    XSync(dpy_, False);
    XCloseDisplay(dpy_);
}

bool XScreenSaver::claimDisplay() {
    // Checked and taken in one step, so that two starting at once cannot
    // both win.
    XGrabServer(dpy_);
    const bool free = XGetSelectionOwner(dpy_, selection_) == None;
    if (free) XSetSelectionOwner(dpy_, selection_, ownerWindow_, CurrentTime);
    XUngrabServer(dpy_);
    XSync(dpy_, False);
    // The owner is read back, so true means the server recorded our window and not just that the
    // selection was free.
    return free && XGetSelectionOwner(dpy_, selection_) == ownerWindow_;
}

bool XScreenSaver::sendLockRequest() {
    const Window owner = XGetSelectionOwner(dpy_, selection_);
    if (owner == None) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = owner;
    event.xclient.message_type = lockMessage_;
    event.xclient.format = 32;
    // The owner's window goes with it when that tarv-idle ends meanwhile.
    XRequestTrap trap(dpy_);
    // With an empty event mask the server delivers to the client that created the window, which is
    // how the message reaches the owner's drain().
    XSendEvent(dpy_, owner, False, NoEventMask, &event);
    return !trap.failed();
}

void XScreenSaver::setTimeout(int seconds) {
    if (seconds <= 0) {
        // Nothing of ours to undo: a repeated 0 must not write the saved values over what another
        // client has set since.
        if (!timeout_) return;
        XSetScreenSaver(dpy_, found_.timeout, found_.interval, found_.preferBlanking, found_.allowExposures);
        if (attributesSet_) XScreenSaverUnsetAttributes(dpy_, DefaultRootWindow(dpy_));
        attributesSet_ = false;
        timeout_.reset();
    } else {
        if (!attributesSet_) {
            // When the server's saver turns on it maps this invisible window
            // instead of blanking the screen, so tarv's start shows no black flash.
            XSetWindowAttributes none{};
            const Screen* screen = DefaultScreenOfDisplay(dpy_);
            XScreenSaverSetAttributes(dpy_, DefaultRootWindow(dpy_), 0, 0, WidthOfScreen(screen),
                                      HeightOfScreen(screen), 0, CopyFromParent, InputOnly, CopyFromParent, 0,
                                      &none);
            attributesSet_ = true;
        }
        // Asked only once a time-out of ours was set: the first call takes the timer even from a
        // server at 0. Later a 0 is respected, and the new value is only remembered for
        // followServer().
        const bool switchedOffByAnother = timeout_ && serverTimeout() == 0;
        if (!switchedOffByAnother) XSetScreenSaver(dpy_, seconds, 0, found_.preferBlanking, found_.allowExposures);
        timeout_ = seconds;
    }
    XFlush(dpy_);
}

void XScreenSaver::followServer() {
    if (!timeout_) return;
    const int now = serverTimeout();
    // With our time-out at 300, a server at 600 is set back to 300, one at 0 stays off, and one at
    // 300 gets no request.
    if (now != 0 && now != *timeout_) {
        XSetScreenSaver(dpy_, *timeout_, 0, found_.preferBlanking, found_.allowExposures);
        XFlush(dpy_);
    }
}

int XScreenSaver::serverTimeout() {
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    XGetScreenSaver(dpy_, &timeout, &interval, &preferBlanking, &allowExposures);
    return timeout;
}

void XScreenSaver::suspend(bool suspended) {
    // The server counts suspensions per client, so a second True would need a second False to lift
    // it; this check keeps them paired.
    if (suspended == suspended_) return;
    XScreenSaverSuspend(dpy_, suspended ? True : False);
    suspended_ = suspended;
    XFlush(dpy_);
}

void XScreenSaver::reset() {
    XResetScreenSaver(dpy_);
    // The fresh baseline hides the fall our reset causes; otherwise the next look would emit
    // sessionReset() for it.
    XFlush(dpy_);
    // Our own reset is no news to tell.
    if (resetLook_->isActive()) lastIdle_ = idleMilliseconds();
}

pid_t XScreenSaver::runningSaver(const QString& tarvProgram) { return findRunningSaver(dpy_, tarvProgram); }

// Waits for the server's reply. A failed query gives 0, the same as input this very moment.
unsigned long XScreenSaver::idleMilliseconds() {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    unsigned long idle = 0;
    if (info != nullptr && XScreenSaverQueryInfo(dpy_, DefaultRootWindow(dpy_), info)) idle = info->idle;
    XFree(info);
    return idle;
}

void XScreenSaver::watchResets(bool on) {
    if (inputOpcode_ < 0 || on == resetLook_->isActive()) return;
    XIEventMask mask{XIAllMasterDevices, XIMaskLen(XI_LASTEVENT), nullptr};
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        for (const int type : {XI_RawKeyPress, XI_RawButtonPress, XI_RawMotion}) XISetMask(bits, type);
    }
    mask.mask = bits;
    // With on false the bits are all clear, which deselects the raw events.
    XISelectEvents(dpy_, DefaultRootWindow(dpy_), &mask, 1);
    if (!on) {
        resetLook_->stop();
        return;
    }
    // The baseline comes first, then the queue is emptied and the flag cleared, so input from
    // before the watch cannot mask a reset at the first look.
    lastIdle_ = idleMilliseconds();
    drain();
    inputSeen_ = false;
    resetLook_->start();
}

void XScreenSaver::lookForReset() {
    // The answer comes after every event the server sent before it: input
    // that reset the idle time has been seen by then.
    const unsigned long idle = idleMilliseconds();
    drain();
    // From 5000 ms at the last look, 5250 is plain waiting; 100 is a reset if no input was seen,
    // and ordinary use if it was.
    const bool reset = idle < lastIdle_ && !inputSeen_;
    lastIdle_ = idle;
    inputSeen_ = false;
    if (reset) emit sessionReset();
}

void XScreenSaver::drain() {
    while (XPending(dpy_) > 0) {
        XEvent event;
        XNextEvent(dpy_, &event);
        if (event.type == GenericEvent && event.xcookie.extension == inputOpcode_) {
            // That input came is all that counts, so the event's data is not fetched.
            inputSeen_ = true;
        } else if (event.type == eventBase_ + ScreenSaverNotify) {
            const auto& notify = reinterpret_cast<const XScreenSaverNotifyEvent&>(event);
            // Other states, such as the saver turning off, are read and dropped.
            if (notify.state == ScreenSaverOn) emit saverOn();
        } else if (event.type == ClientMessage && event.xclient.window == ownerWindow_ &&
                   event.xclient.message_type == lockMessage_) {
            emit lockRequested();
        }
    }
}

}  // namespace tarv::host
