// The lock holds the keyboard and the pointer on the root window, with
// owner_events on: input meant for the program's own windows reaches them
// directly, and the rest (keys while another client holds the focus, or
// none does; clicks on a window that is not the program's) is reported to
// the root. That input goes to the program's windows: keys to the window
// that takes them (the topmost dialog open over the saver, else the
// saver), pointer input to the saver, which covers the screen. The
// program selects no input on the root, so any it gets there came through
// those grabs, also when it is read after they have ended. So does the
// input that the grabs reported to a window of the program's that is gone
// when it is read (a dialog closed by the key before it), which Qt would
// drop, and the input on the covers of the other screens (see
// screen_covers.h), which Qt does not know either.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

namespace tarv::x11 {

class RootGrabInput final : public QAbstractNativeEventFilter {
public:
    RootGrabInput();
    ~RootGrabInput() override;
    RootGrabInput(const RootGrabInput&) = delete;
    RootGrabInput& operator=(const RootGrabInput&) = delete;

    // Input reported to `root` goes to `saver` while Qt shows it, keys to
    // the window `keyWindow` names (0: the saver), from the start of the
    // lock to its end; a root of 0 stops it.
    void redirect(unsigned long root, unsigned long saver, std::function<unsigned long()> keyWindow = {}) {
        root_ = root;
        saver_ = saver;
        keyWindow_ = std::move(keyWindow);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    unsigned long root_ = 0;
    unsigned long saver_ = 0;
    std::function<unsigned long()> keyWindow_;
};

}  // namespace tarv::x11
