// While the screen saver runs, the program holds the keyboard and the
// pointer at every moment and its window stays on top, so that no key or
// click reaches another client.
//
// - Holding: the keyboard and the pointer are grabbed on the root window,
//   from the start until the end, so the keyboard is never free: no other
//   client can make the root unviewable, as it can the program's windows
//   (unmapping or reparenting them), which would end a grab held on them.
//   With owner_events, the saver and the dialogs get their input as
//   usual, and what the grabs report to the root (keys while another
//   client holds the focus) goes to the topmost dialog open over the
//   saver, else to the saver (see root_grab_input.h). The pointer stays
//   held while a dialog is open too: only an active grab beats another
//   client's passive button grab (XGrabButton on its root), which would
//   otherwise take a click anywhere on the screen. So no window manager's
//   frame could take a click either: the dialogs shown over the lock are
//   unmanaged windows, framed by the program itself (see dialog_frame.h),
//   and the window manager's key bindings and menus, which need the
//   keyboard, cannot act.
// - Taking back: every event that says a grab may have moved takes the
//   grabs again at once: a grab held on the root ends only by this
//   program's own request (Qt's too, as a popup closes) or by the
//   server's grab-breaking key actions, and every end sends the root a
//   focus event (the pointer's, a crossing event) with the mode Ungrab,
//   wherever the focus is, which the watch hears. A timer is the safety
//   net: every 50 ms while a grab is not held or a dialog is open, once a
//   second while both are held (reading
//   how its requests went at the next look rather than wait for the
//   server).
// - Refusing: when another client holds the grabs for two seconds before
//   the lock first held them, a locked saver reports it on stderr and the
//   program ends with a failure, rather than look locked while others
//   receive input; an unlocked saver says so once and runs on. Once the
//   lock has held them, no grab of another client ends it (one may take
//   the pointer in the moment after Qt let a grab go): it keeps what it
//   holds and the screen covered, takes the rest back as soon as it is
//   free, and says so once.
// The decisions are the LockEngine's (lock_engine.h); this class carries
// them out on the display.
// - Staying on top: any top-level window that maps, restacks or unmaps
//   puts the saver back on top, over the whole screen, and the dialogs
//   above it (see stay_on_top.h); an unmapped, iconified or hidden saver
//   or dialog is shown again. Every other screen of the display is
//   covered and kept covered alike (see screen_covers.h).
#pragma once

#include "platform/x11/dialog_frame.h"
#include "platform/x11/input_grab.h"
#include "platform/x11/lock_engine.h"
#include "platform/x11/root_grab_input.h"
#include "platform/x11/screen_covers.h"
#include "platform/x11/window_watch.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarv::x11 {

// The window that the lock holds input for, and whether the screen counts
// as locked (asked when the grabs cannot be held).
struct LockedWindow {
    unsigned long window = 0;
    std::function<bool()> locked;
};

class ScreenLock final : private LockHands {
public:
    // `refuse` ends the program with a failure, after this message.
    explicit ScreenLock(std::function<void(const std::string& message)> refuse);
    ~ScreenLock() override;

    void setWindow(LockedWindow window) { target_ = std::move(window); }
    // From the saver's announcement that it runs until the one that it
    // stopped.
    void start();
    void stop();

    bool running() const { return engine_.running(); }
    // Whether the lock frames this window of the program's itself: an
    // unmanaged dialog shown while it runs.
    bool framesItself(unsigned long window) const;

    // A modal window of the program opened over the saver, or closed.
    void dialogShown(unsigned long window);
    void dialogClosed(unsigned long window);
    // The program was deaf to the display for a while: the grabs and the
    // stacking are looked at again, whatever events said or did not.
    void lookAgain();

    // How long the grabs may fail before the lock refuses.
    static constexpr int refuseAfterMs = LockEngine::refuseAfterMs;
    static constexpr int tickMs = LockEngine::tickMs;

private:
    // LockHands: the engine's decisions carried out.
    GrabState take(unsigned long keyboardWindow, unsigned long pointerWindow) override;
    void send(unsigned long keyboardWindow, unsigned long pointerWindow) override;
    bool checkPending() const override { return grab_.checkPending(); }
    GrabState check() override { return grab_.check(); }
    void sendAtEndOfPass() override { endOfPass_.start(); }
    std::int64_t nowMs() const override { return clock_.elapsed(); }
    bool locked() const override { return target_.locked && target_.locked(); }
    void refuse(const std::string& message) override { refuse_(message); }
    void tell(const std::string& message) override;

    // The timer's tick, or a frame about to be flushed (withFrame).
    void tick(bool withFrame = false);
    // The timer brought forward when the engine now wants its ticks more
    // often (a grab lost, a dialog opened).
    void tickSoonerWhenDue();
    void changed(WatchedChange change, unsigned long window);
    void keepOnTop();
    void keepDialogsMapped();
    // The shown dialogs, lowest first, each above its frame.
    std::vector<unsigned long> shownDialogsAndFrames() const;
    // Where the keys that the grab reports to the root go: the topmost
    // dialog that Qt shows, else the saver.
    unsigned long keyWindow() const;
    // The keyboard focus to the topmost dialog, where Qt then sends the
    // keys that the lock holds.
    void focusTheDialog();

    std::function<void(const std::string&)> refuse_;
    LockedWindow target_;
    InputGrab grab_;
    LockEngine engine_{*this};
    RootGrabInput rootInput_;
    std::unique_ptr<WindowWatch> watch_;
    std::vector<std::unique_ptr<DialogFrame>> frames_;
    ScreenCovers covers_;
    bool dialogOffTheScreen_ = false;  // a dialog open but not on the screen at the last look
    QTimer tick_;
    QTimer endOfPass_;  // the check's requests go out
    QElapsedTimer clock_;
};

}  // namespace tarv::x11
