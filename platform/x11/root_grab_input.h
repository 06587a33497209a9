// While the lock holds the keyboard and the pointer on the root window
// (the saver's window was not on the screen yet when they were taken),
// the input that the grabs report to the root goes to the saver's window,
// as if the saver held them: a key pressed between the moment the saver
// shows and the moment its own grab replaces the root's still asks it to
// close, rather than vanish. The program selects no input on the root, so
// any it gets there came through those grabs, also when it is read after
// the saver's window has taken them over. So does the input that the
// grabs reported to a window of the program's that is gone when it is
// read (a dialog closed by the key before it), which Qt would drop, and
// the input on the covers of the other screens (see screen_covers.h),
// which Qt does not know either.
#pragma once

#include <QAbstractNativeEventFilter>

namespace tarv::x11 {

class RootGrabInput final : public QAbstractNativeEventFilter {
public:
    RootGrabInput();
    ~RootGrabInput() override;
    RootGrabInput(const RootGrabInput&) = delete;
    RootGrabInput& operator=(const RootGrabInput&) = delete;

    // Input reported to `root` goes to `saver` while Qt shows it, from the
    // start of the lock to its end; a root of 0 stops it.
    void redirect(unsigned long root, unsigned long saver) {
        root_ = root;
        saver_ = saver;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    unsigned long root_ = 0;
    unsigned long saver_ = 0;
};

}  // namespace tarv::x11
