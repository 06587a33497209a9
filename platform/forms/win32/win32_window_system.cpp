#include "platform/forms/win32/win32_forms.h"
#include "platform/forms/win32/win32_window.h"

namespace tarv::forms::win32 {

namespace {

// Owns the forms that stay out of the task bar: a window with an owner has
// no task button of its own. Never shown.
::HWND hiddenOwner() {
    static const ::HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                                instance(), nullptr);
    return owner;
}

}  // namespace

// What the window's styles add around its client area.
std::optional<FrameExtents> Win32WindowSystem::RequestFrameExtents(HWND window) {
    const ::HWND native = toNative(window);
    ::RECT outer{0, 0, 0, 0};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(native, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(native, GWL_EXSTYLE));
    if (!AdjustWindowRectEx(&outer, style, FALSE, exStyle)) return std::nullopt;
    return FrameExtents{-outer.left, outer.right, -outer.top, outer.bottom};
}

std::optional<FrameExtents> Win32WindowSystem::ReportedFrameExtents(HWND window) {
    const ::HWND native = toNative(window);
    ::RECT outer, client;
    if (!GetWindowRect(native, &outer) || !GetClientRect(native, &client)) return std::nullopt;
    POINT origin{0, 0};
    ClientToScreen(native, &origin);
    return FrameExtents{origin.x - outer.left, outer.right - (origin.x + client.right), origin.y - outer.top,
                        outer.bottom - (origin.y + client.bottom)};
}

void Win32WindowSystem::PrepareTopLevel(HWND window, const TopLevelHints& hints) {
    const ::HWND native = toNative(window);
    if (hints.skipTaskbar && !GetWindow(native, GW_OWNER))
        SetWindowLongPtrW(native, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hiddenOwner()));
    // A full-screen window stays above the others, as on every desktop.
    if (hints.above || hints.fullScreen) KeepAbove(window);
}

void Win32WindowSystem::KeepAbove(HWND window) {
    ::SetWindowPos(toNative(window), topmostWindow, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The owner may be another program's window (a host's): the system keeps
// an owned window above its owner whoever made them.
void Win32WindowSystem::SetTransientFor(HWND window, HWND owner) {
    if (!IsWindow(toNative(owner))) return;
    SetWindowLongPtrW(toNative(window), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(toNative(owner)));
}

void Win32WindowSystem::lastFormUnloaded() { PostQuitMessage(0); }

}  // namespace tarv::forms::win32
