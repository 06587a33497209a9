// The frame that the lock draws around a dialog of its own, in place of a
// window manager's.
//
// While the screen is locked the pointer stays held by the lock, so that no
// other client's button grab can take a click; a window manager's frame
// would then take no click either. So a dialog shown over the lock is a
// window that no window manager manages (override-redirect), and the
// program frames it as a small window manager of its own would: a border
// and a title bar with the dialog's caption and a close box, in a window
// of the program's on Qt's connection, just below the dialog and around
// it. The lock's grab reports the pointer's events on it to the program
// (owner_events), and the frame answers them itself:
// - the close box (pressed and let go on it) closes the dialog as a window
//   manager's close does: the dialog's close event, so that a form asks
//   its close gate;
// - the first button pressed on the title bar and moves with it held move
//   the dialog by as much as the pointer moved, wherever the pointer goes
//   meanwhile: over the program's other windows Qt takes the pointer's
//   events as XInput 2 events, which come to the frame's filter in no form
//   it reads, so while the button is down the frame also looks at the
//   pointer itself, often;
// - every other button, and every event that another client sent rather
//   than a device caused, does nothing.
// The frame follows the dialog: its place and size, its mapping, its
// place in the stack (just below it). Another client that unmaps, moves or
// destroys the frame gets it back as it was.
#pragma once

#include "platform/window_types.h"

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QRect>
#include <QTimer>

namespace tarv::x11 {

class DialogFrame final : public QAbstractNativeEventFilter {
public:
    static constexpr int border = 3;
    static constexpr int titleBarHeight = 20;
    // The frame's width on each side, the same for every dialog.
    static constexpr FrameExtents extents{border, border, border + titleBarHeight, border};
    // How often the pointer is looked at while the first button, pressed on
    // the title bar or the close box, is down: the dialog keeps up with it.
    static constexpr int pointerPollMs = 15;

    // Frames this unmanaged top-level window of the program's from now
    // until the frame is destroyed.
    explicit DialogFrame(unsigned long dialog);
    ~DialogFrame() override;
    DialogFrame(const DialogFrame&) = delete;
    DialogFrame& operator=(const DialogFrame&) = delete;

    unsigned long dialog() const { return dialog_; }
    unsigned long window() const { return window_; }

    // In the frame's own pixels.
    QRect titleBar() const;
    QRect closeBox() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    void make();
    void draw();
    void place();
    void showAsTheDialogIs();
    void stackBelowTheDialog();
    QRect outer() const;
    bool dialogShown() const;
    // Pointer input, on the frame or anywhere while a drag or a press on
    // the close box lasts; whether it was the frame's.
    bool pointerInput(std::uint8_t type, const void* event);
    void moveTheDialogTo(QPoint pointer);
    void pollThePointer();
    void closeTheDialog();

    unsigned long dialog_;
    unsigned long window_ = 0;
    unsigned long picture_ = 0;  // the frame's look, its window's background
    QRect client_;               // the dialog's place and size on the screen
    bool mapped_ = false;        // as the frame was last asked to be
    bool dragging_ = false;
    bool closePressed_ = false;
    QPoint pointerStart_;
    QPoint dialogStart_;
    QTimer pointerPoll_;
};

}  // namespace tarv::x11
