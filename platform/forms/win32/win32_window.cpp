#include "platform/forms/colour.h"
#include "platform/forms/form.h"
#include "platform/forms/message_hook.h"
#include "platform/forms/win32/text_utf16.h"
#include "platform/forms/win32/win32_window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace tarv::forms::win32 {

namespace {

constexpr wchar_t windowClass[] = L"TarvWindow";

void registerClass() {
    static const bool registered = [] {
        WNDCLASSEXW definition{};
        definition.cbSize = sizeof definition;
        definition.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        definition.lpfnWndProc = DefWindowProcW;
        definition.hInstance = instance();
        definition.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        definition.lpszClassName = windowClass;
        // Each object sets its own procedure once the window exists; the
        // class's is the default until then (WM_NCCREATE and the like).
        return RegisterClassExW(&definition) != 0;
    }();
    (void)registered;
}

struct Subclassed {
    WNDPROC original;
    MessageFilter filter;
};

std::map<::HWND, Subclassed>& subclassed() {
    static std::map<::HWND, Subclassed> windows;
    return windows;
}

LRESULT CALLBACK subclassProcedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto it = subclassed().find(window);
    if (it == subclassed().end()) return DefWindowProcW(window, message, wParam, lParam);
    deliverWindowMessage(fromNative(window), message, static_cast<std::int32_t>(wParam),
                         static_cast<std::int32_t>(lParam));
    const WNDPROC original = it->second.original;
    if (message == WM_NCDESTROY) {
        subclassed().erase(it);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        return CallWindowProcW(original, window, message, wParam, lParam);
    }
    if (const auto result = it->second.filter(message, wParam, lParam)) return *result;
    return CallWindowProcW(original, window, message, wParam, lParam);
}

}  // namespace

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

Window::~Window() {
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

Window* Window::of(::HWND window) {
    if (!window || GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Window::procedure))
        return nullptr;
    return reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Window::create(DWORD style, DWORD exStyle, ::HWND parent) {
    registerClass();
    hwnd_ = CreateWindowExW(exStyle, windowClass, L"", style, 0, 0, 0, 0, parent, nullptr, instance(), nullptr);
    if (!hwnd_) {
        std::fprintf(stderr, "tarv: a window could not be made (error %lu)\n", GetLastError());
        std::abort();
    }
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::procedure));
}

LRESULT Window::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    deliverWindowMessage(fromNative(window), message, static_cast<std::int32_t>(wParam),
                         static_cast<std::int32_t>(lParam));
    return self->onMessage(message, wParam, lParam);
}

void subclass(::HWND window, MessageFilter filter) {
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    subclassed()[window] = {original, std::move(filter)};
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProcedure));
}

COLORREF colorRefOf(OleColor colour) {
    const std::uint32_t rgb = rgbOf(colour);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

HFONT makeFont(const Font& font) {
    const int height = -static_cast<int>(std::lround(font.size * 96 / 72));
    return CreateFontW(height, 0, 0, 0, font.weight, font.italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       toUtf16(font.name).c_str());
}

std::int16_t shiftNow() {
    std::int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= vbShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) shift |= vbCtrlMask;
    if (GetKeyState(VK_MENU) < 0) shift |= vbAltMask;
    return shift;
}

}  // namespace tarv::forms::win32
