#include "tests/platform/forms/win32/win32_test_system.h"

#include "platform/forms/win32/message_loop.h"
#include "platform/forms/win32/win32_forms.h"
#include "platform/forms/win32/win32_window.h"

namespace tarv::test {

using forms::win32::fromNative;
using forms::win32::toNative;

std::int32_t Win32TestSystem::GetWindowRect(HWND window, RECT& rect) {
    ::RECT r;
    if (!::GetWindowRect(toNative(window), &r)) return 0;
    rect = {r.left, r.top, r.right, r.bottom};
    return 1;
}

std::int32_t Win32TestSystem::GetClientRect(HWND window, RECT& rect) {
    ::RECT r;
    if (!::GetClientRect(toNative(window), &r)) return 0;
    rect = {r.left, r.top, r.right, r.bottom};
    return 1;
}

HWND Win32TestSystem::SetParent(HWND child, HWND newParent) {
    return fromNative(::SetParent(toNative(child), toNative(newParent)));
}

std::int32_t Win32TestSystem::IsWindow(HWND window) { return ::IsWindow(toNative(window)) ? 1 : 0; }

forms::PixelRect Win32TestSystem::screenPixels() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void installWin32TestSystem() {
    static Win32TestSystem system;
    static forms::win32::Win32WindowSystem windowSystem;
    installPlatformCalls(&system);
    installRuntimeServices(&system);
    forms::useWin32Forms();
    forms::installWindowSystem(&windowSystem);
}

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    while (!condition()) {
        if (GetTickCount64() >= end) return false;
        // The last form unloaded ends the program's loop; the tests go on.
        if (!forms::win32::processMessages()) {
            MSG quit;
            PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void pumpFor(int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    pumpUntil([end] { return GetTickCount64() >= end; }, ms + 1000);
}

}  // namespace tarv::test
