#include "platform/win32/switching_keys.h"

#include <windows.h>

namespace tarv::win32 {

namespace {

bool held(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

LRESULT CALLBACK filterKey(int code, WPARAM message, LPARAM parameter) {
    if (code == HC_ACTION) {
        const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(parameter);
        const bool altDown = (key.flags & LLKHF_ALTDOWN) != 0;
        if (switchesAway(key.vkCode, altDown, held(VK_CONTROL))) return 1;
    }
    return CallNextHookEx(nullptr, code, message, parameter);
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

SwitchingKeysBlock::~SwitchingKeysBlock() { stop(); }

bool SwitchingKeysBlock::start() {
    if (hook_ == nullptr) hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, filterKey, GetModuleHandleW(nullptr), 0);
    return hook_ != nullptr;
}

void SwitchingKeysBlock::stop() {
    if (hook_ == nullptr) return;
    UnhookWindowsHookEx(static_cast<HHOOK>(hook_));
    hook_ = nullptr;
}

}  // namespace tarv::win32
