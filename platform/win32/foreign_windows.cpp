#include "platform/win32/foreign_windows.h"

#include "platform/text/wide_text.h"
#include "platform/win32/native_window.h"

#include <optional>
#include <string>

namespace tarv::win32 {

namespace {

std::optional<std::wstring> wideOrNone(const char* text) {
    if (text == nullptr) return std::nullopt;
    return widen(text);
}

const wchar_t* pointerTo(const std::optional<std::wstring>& text) { return text ? text->c_str() : nullptr; }

tarv::RECT programRect(const ::RECT& rect) {
    return {static_cast<std::int32_t>(rect.left), static_cast<std::int32_t>(rect.top),
            static_cast<std::int32_t>(rect.right), static_cast<std::int32_t>(rect.bottom)};
}

}  // namespace

tarv::HWND findWindow(const char* className, const char* caption) {
    // The wide call, so that a caption beyond the system's code page is
    // found as the program wrote it.
    const auto wideClass = wideOrNone(className);
    const auto wideCaption = wideOrNone(caption);
    return programWindow(FindWindowW(pointerTo(wideClass), pointerTo(wideCaption)));
}

bool windowRect(tarv::HWND window, tarv::RECT& rect) {
    ::RECT native{};
    if (window == 0 || !GetWindowRect(nativeWindow(window), &native)) return false;
    rect = programRect(native);
    return true;
}

bool clientRect(tarv::HWND window, tarv::RECT& rect) {
    ::RECT native{};
    if (window == 0 || !GetClientRect(nativeWindow(window), &native)) return false;
    rect = programRect(native);
    return true;
}

tarv::HWND reparent(tarv::HWND child, tarv::HWND newParent) {
    if (!windowExists(child) || !windowExists(newParent)) return 0;
    const ::HWND native = nativeWindow(child);
    // A child window has the child style and no caption or frame of a
    // top-level one; the host's window is usually another program's.
    LONG_PTR style = GetWindowLongPtrW(native, GWL_STYLE);
    style = (style & ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_THICKFRAME)) | WS_CHILD;
    SetWindowLongPtrW(native, GWL_STYLE, style);
    const ::HWND previous = SetParent(native, nativeWindow(newParent));
    if (previous == nullptr) return 0;
    SetWindowPos(native, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    return programWindow(previous);
}

bool windowExists(tarv::HWND window) { return window != 0 && IsWindow(nativeWindow(window)); }

}  // namespace tarv::win32
