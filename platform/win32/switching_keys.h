// While the saver runs, the keys with which the system switches to another
// program (Alt+Tab, Alt+Esc, Ctrl+Esc, Ctrl+Shift+Esc, the Windows keys)
// reach no program: a low-level keyboard hook swallows them before the
// system acts on them. Ctrl+Alt+Del is the system's secure attention,
// which no program sees; it leads to the system's own lock screen.
#pragma once

namespace tarv::win32 {

// Whether a key pressed or let go with these modifiers down switches away.
bool switchesAway(unsigned virtualKey, bool altDown, bool ctrlDown);

class SwitchingKeysBlock {
public:
    ~SwitchingKeysBlock();
    // On the thread whose message loop runs: the hook is called there.
    // False when the system refused the hook.
    bool start();
    void stop();
    bool active() const { return hook_ != nullptr; }

private:
    void* hook_ = nullptr;
};

}  // namespace tarv::win32
