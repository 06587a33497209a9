// While the full-screen saver runs, no key and no click reaches another
// program, as far as a program can see to it on Windows:
// - the keys with which the system switches to another program (Alt+Tab,
//   Alt+Esc, Ctrl+Esc, Ctrl+Shift+Esc, the Windows keys) are swallowed by a
//   low-level keyboard hook before the system acts on them;
// - a key while another program's window is in the foreground goes to
//   the program's own window instead (the unlock dialog's box when it is
//   open, else the saver), a button pressed over another program's window
//   is swallowed, and the saver's window comes back on top and into the
//   foreground; so does it when another program's window takes the
//   foreground;
// - the saver's window stays topmost.
// Ctrl+Alt+Del is the system's secure attention, which no program sees; it
// leads to the system's own lock screen.
#pragma once

#include "platform/window_types.h"

namespace tarv::win32 {

// Whether a key pressed or let go with these modifiers down switches away.
bool switchesAway(unsigned virtualKey, bool altDown, bool ctrlDown);

class SaverLock {
public:
    ~SaverLock();
    // The saver's window, which the lock keeps on top.
    void setWindow(HWND window) { window_ = window; }
    // On the thread whose message loop runs: the hooks are called there.
    // False when the system refused a hook; then nothing is held.
    bool start();
    void stop();
    bool active() const { return keyboardHook_ != nullptr; }

private:
    HWND window_ = 0;
    void* keyboardHook_ = nullptr;
    void* mouseHook_ = nullptr;
    void* foregroundHook_ = nullptr;
};

}  // namespace tarv::win32
