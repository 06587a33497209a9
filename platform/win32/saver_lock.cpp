#include "platform/win32/saver_lock.h"

#include "platform/win32/native_window.h"

namespace tarv::win32 {

namespace {

// The hooks are the thread's; one saver runs in a program.
::HWND saverWindow = nullptr;

bool held(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

bool isOwn(::HWND window) {
    if (window == nullptr) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

// Back on top of every window and in the foreground. While one of the
// program's own windows (the unlock dialog, a message) is in front, the
// foreground stays with it.
void bringSaverBack() {
    if (saverWindow == nullptr || !IsWindow(saverWindow)) return;
    // HWND_TOPMOST, spelt out: inside the program's namespace its cast would
    // meet the program's own HWND.
    const ::HWND topmost = reinterpret_cast<::HWND>(static_cast<LONG_PTR>(-1));
    SetWindowPos(saverWindow, topmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!isOwn(GetForegroundWindow())) SetForegroundWindow(saverWindow);
}

// A key caught while another program's window is in front goes to the
// program's own window that would have it: the focused control (of the
// unlock dialog when it is open), else the active window, else the saver.
void deliverToOwnWindow(WPARAM message, const KBDLLHOOKSTRUCT& key) {
    ::HWND target = GetFocus();
    if (target == nullptr) target = GetActiveWindow();
    if (target == nullptr || !IsWindowVisible(target)) target = saverWindow;
    if (target == nullptr) return;
    const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    // The message's key data: a repeat count of 1, the scan code, the
    // extended-key, Alt and transition bits as the system sets them.
    LPARAM data = 1 | (static_cast<LPARAM>(key.scanCode & 0xFF) << 16);
    if ((key.flags & LLKHF_EXTENDED) != 0) data |= LPARAM{1} << 24;
    if ((key.flags & LLKHF_ALTDOWN) != 0) data |= LPARAM{1} << 29;
    if (up) data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageW(target, static_cast<UINT>(message), key.vkCode, data);
}

LRESULT CALLBACK filterKey(int code, WPARAM message, LPARAM parameter) {
    if (code == HC_ACTION) {
        const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(parameter);
        const bool altDown = (key.flags & LLKHF_ALTDOWN) != 0;
        if (switchesAway(key.vkCode, altDown, held(VK_CONTROL))) return 1;
        if (!isOwn(GetForegroundWindow())) {
            deliverToOwnWindow(message, key);
            bringSaverBack();
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, message, parameter);
}

LRESULT CALLBACK filterMouse(int code, WPARAM message, LPARAM parameter) {
    if (code == HC_ACTION && message != WM_MOUSEMOVE) {
        const auto& mouse = *reinterpret_cast<const MSLLHOOKSTRUCT*>(parameter);
        if (!isOwn(WindowFromPoint(mouse.pt))) {
            bringSaverBack();
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, message, parameter);
}

void CALLBACK foregroundChanged(HWINEVENTHOOK, DWORD, ::HWND window, LONG, LONG, DWORD, DWORD) {
    if (!isOwn(window)) bringSaverBack();
}

}  // namespace

bool switchesAway(unsigned virtualKey, bool altDown, bool ctrlDown) {
    switch (virtualKey) {
    case VK_LWIN:
    case VK_RWIN:
        return true;
    case VK_TAB:
        return altDown;
    case VK_ESCAPE:
        return altDown || ctrlDown;
    default:
        return false;
    }
}

SaverLock::~SaverLock() { stop(); }

bool SaverLock::start() {
    if (active()) return true;
    saverWindow = nativeWindow(window_);
    const HINSTANCE program = GetModuleHandleW(nullptr);
    keyboardHook_ = SetWindowsHookExW(WH_KEYBOARD_LL, filterKey, program, 0);
    mouseHook_ = SetWindowsHookExW(WH_MOUSE_LL, filterMouse, program, 0);
    if (keyboardHook_ == nullptr || mouseHook_ == nullptr) {
        stop();
        return false;
    }
    // Without it the hooks still hold: the next key or click brings the
    // saver back.
    foregroundHook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, foregroundChanged, 0,
                                      0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    bringSaverBack();
    return true;
}

void SaverLock::stop() {
    if (foregroundHook_ != nullptr) UnhookWinEvent(static_cast<HWINEVENTHOOK>(foregroundHook_));
    if (mouseHook_ != nullptr) UnhookWindowsHookEx(static_cast<HHOOK>(mouseHook_));
    if (keyboardHook_ != nullptr) UnhookWindowsHookEx(static_cast<HHOOK>(keyboardHook_));
    foregroundHook_ = mouseHook_ = keyboardHook_ = nullptr;
    saverWindow = nullptr;
}

}  // namespace tarv::win32
