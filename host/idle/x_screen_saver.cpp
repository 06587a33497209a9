#include "host/idle/x_screen_saver.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace tarv::host {

namespace {

// The requests below may meet windows or settings of other clients that
// change under us; none of their errors is worth ending the program for.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::unique_ptr<XScreenSaver> XScreenSaver::Open(std::string& error) {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        const char* name = XDisplayName(nullptr);
        error = std::string("cannot open the display \"") + (name ? name : "") + "\"";
        return nullptr;
    }
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(dpy, &eventBase, &errorBase)) {
        error = std::string("the display ") + DisplayString(dpy) + " has no MIT-SCREEN-SAVER extension";
        XCloseDisplay(dpy);
        return nullptr;
    }
    XSetErrorHandler(ignoreErrors);
    std::unique_ptr<XScreenSaver> saver(new XScreenSaver(dpy));
    saver->eventBase_ = eventBase;
    return saver;
}

XScreenSaver::XScreenSaver(Display* dpy) : dpy_(dpy), displayName_(DisplayString(dpy)) {
    const Window root = DefaultRootWindow(dpy_);
    XGetScreenSaver(dpy_, &found_.timeout, &found_.interval, &found_.preferBlanking, &found_.allowExposures);
    const std::string screen = std::to_string(DefaultScreen(dpy_));
    selection_ = XInternAtom(dpy_, ("_TARV_IDLE_S" + screen).c_str(), False);
    lockMessage_ = XInternAtom(dpy_, "_TARV_IDLE_LOCK", False);
    // A window that never maps: it owns the selection and takes lock requests.
    ownerWindow_ =
        XCreateWindow(dpy_, root, -1, -1, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, 0, nullptr);
    XScreenSaverSelectInput(dpy_, root, ScreenSaverNotifyMask);

    notifier_ = new QSocketNotifier(ConnectionNumber(dpy_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &XScreenSaver::Drain);
    // Replies read during our own requests may bring events along; they
    // wait in Xlib's queue, where the socket notifier cannot see them.
    connect(QAbstractEventDispatcher::instance(QThread::currentThread()),
            &QAbstractEventDispatcher::aboutToBlock, this, &XScreenSaver::Drain);
}

XScreenSaver::~XScreenSaver() {
    if (timeout_) {
        XSetScreenSaver(dpy_, found_.timeout, found_.interval, found_.preferBlanking, found_.allowExposures);
    }
    if (attributesSet_) XScreenSaverUnsetAttributes(dpy_, DefaultRootWindow(dpy_));
    if (suspended_) XScreenSaverSuspend(dpy_, False);
    XDestroyWindow(dpy_, ownerWindow_);
    XSync(dpy_, False);
    XCloseDisplay(dpy_);
}

bool XScreenSaver::ClaimDisplay() {
    // Checked and taken in one step, so that two starting at once cannot
    // both win.
    XGrabServer(dpy_);
    const bool free = XGetSelectionOwner(dpy_, selection_) == None;
    if (free) XSetSelectionOwner(dpy_, selection_, ownerWindow_, CurrentTime);
    XUngrabServer(dpy_);
    XSync(dpy_, False);
    return free && XGetSelectionOwner(dpy_, selection_) == ownerWindow_;
}

bool XScreenSaver::SendLockRequest() {
    const Window owner = XGetSelectionOwner(dpy_, selection_);
    if (owner == None) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = owner;
    event.xclient.message_type = lockMessage_;
    event.xclient.format = 32;
    XSendEvent(dpy_, owner, False, NoEventMask, &event);
    XSync(dpy_, False);
    return true;
}

void XScreenSaver::SetTimeout(int seconds) {
    if (seconds <= 0) {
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
        XSetScreenSaver(dpy_, seconds, 0, found_.preferBlanking, found_.allowExposures);
        timeout_ = seconds;
    }
    XFlush(dpy_);
}

void XScreenSaver::Suspend(bool suspended) {
    if (suspended == suspended_) return;
    XScreenSaverSuspend(dpy_, suspended ? True : False);
    suspended_ = suspended;
    XFlush(dpy_);
}

void XScreenSaver::Reset() {
    XResetScreenSaver(dpy_);
    XFlush(dpy_);
}

unsigned long XScreenSaver::IdleMilliseconds() {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    unsigned long idle = 0;
    if (info != nullptr && XScreenSaverQueryInfo(dpy_, DefaultRootWindow(dpy_), info)) idle = info->idle;
    XFree(info);
    return idle;
}

void XScreenSaver::Drain() {
    while (XPending(dpy_) > 0) {
        XEvent event;
        XNextEvent(dpy_, &event);
        if (event.type == eventBase_ + ScreenSaverNotify) {
            const auto& notify = reinterpret_cast<const XScreenSaverNotifyEvent&>(event);
            if (notify.state == ScreenSaverOn) emit SaverOn();
        } else if (event.type == ClientMessage && event.xclient.window == ownerWindow_ &&
                   event.xclient.message_type == lockMessage_) {
            emit LockRequested();
        }
    }
}

}  // namespace tarv::host
