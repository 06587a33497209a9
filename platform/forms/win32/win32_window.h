// The windows the Win32 back end makes, and what they share: handles as
// the runtime holds them, the window classes, colours and fonts (internal
// to the Win32 back end). Every header of the runtime that the back end
// uses comes before <windows.h>, here: its macros (WM_CLOSE, ES_PASSWORD,
// HWND_TOPMOST, ...) would rewrite the runtime's own names.
#pragma once

#include "platform/forms/back_end.h"
#include "platform/forms/command_button.h"
#include "platform/forms/font.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/message_hook.h"
#include "platform/forms/own_windows.h"
#include "platform/forms/picture.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/window_system_port.h"
#include "platform/forms/windowed_control.h"
#include "platform/forms/windowless_control.h"
#include "platform/system_calls.h"

#include <functional>
#include <optional>
#include <string>

#include <windows.h>

namespace tarv::forms::win32 {

// Win32 window handles are 32-bit significant, sign-extended, so that
// processes of either width can pass them to each other: the runtime's
// 32-bit handle holds one whole.
inline ::HWND toNative(tarv::HWND handle) { return reinterpret_cast<::HWND>(static_cast<INT_PTR>(handle)); }
inline tarv::HWND fromNative(::HWND handle) {
    return static_cast<tarv::HWND>(reinterpret_cast<INT_PTR>(handle));
}

// Where SetWindowPos puts a window: above every other, or on top of the
// ordinary ones.
inline const ::HWND topmostWindow = reinterpret_cast<::HWND>(static_cast<INT_PTR>(-1));
inline const ::HWND topWindow = nullptr;

// The module whose resources hold the pictures: the program itself.
HINSTANCE instance();

// A window of one of the back end's own classes, whose messages the object
// handles from its creation to its end.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ::HWND hwnd() const { return hwnd_; }
    // The object behind one of the back end's windows, else null.
    static Window* of(::HWND window);

protected:
    // Every message first reaches the message hooks that watch the window
    // (message_hook.h), then onMessage().
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void create(DWORD style, DWORD exStyle, ::HWND parent);
    ::HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Takes a window of a system class (EDIT, BUTTON) through the filter
// first: a result ends the message there, nothing passes it on to the
// class. The filter lives as long as the window.
using MessageFilter = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;
void subclass(::HWND window, MessageFilter filter);

COLORREF colorRefOf(OleColor colour);

// A GDI font for a form font at 96 dots per inch, as the layout in twips
// assumes; the caller deletes it.
HFONT makeFont(const Font& font);

// The handler's shift argument from the keys held now.
std::int16_t shiftNow();

}  // namespace tarv::forms::win32
