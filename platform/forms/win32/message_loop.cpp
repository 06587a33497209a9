#include "platform/forms/win32/message_loop.h"

#include "platform/forms/win32/win32_controls.h"

#include <algorithm>
#include <utility>

namespace tarv::forms::win32 {

namespace {

bool isKey(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP ||
           message == WM_CHAR || message == WM_SYSCHAR;
}

// Tab moves the focus to the next control (Shift+Tab the one before) that
// is shown and takes it, wrapping round; true when the form has any.
bool moveFocus(Win32Form& form, bool backwards) {
    const std::vector<WindowedControl*>& order = form.tabOrder();
    if (order.empty()) return false;
    const ::HWND focused = form.focusedControl();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t current = -1;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const ::HWND window = toNative(BackEndAccess::native(*order[i])->handle());
        if (focused && (focused == window || IsChild(window, focused))) current = i;
    }
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t next = ((current + (backwards ? -step : step)) % count + count) % count;
        NativeControl* control = BackEndAccess::native(*order[next]);
        if (control->canTakeFocus() && IsWindowVisible(toNative(control->handle()))) {
            form.focusControl(toNative(control->handle()));
            return true;
        }
    }
    return true;
}

// An access key's character comes after its key, as WM_SYSCHAR: it is
// the one pressed, and nothing else must see it.
bool swallowSysChar = false;

// What the forms get before a message is dispatched; true when it has
// been answered.
bool preTranslate(MSG& message) {
    if (!isKey(message.message)) return false;
    Win32Form* form = Win32Form::containing(message.hwnd);
    if (!form) return false;
    // Keys typed just before a form hid (its button's access key and the
    // key after it) were on their way to it; they belong to the form shown
    // before it, which has the keyboard now, as they would have had the
    // person typed more slowly.
    if (!IsWindowVisible(form->hwnd())) {
        Win32Form* heir = Win32Form::lastShown();
        if (!heir || heir == form) return false;
        const ::HWND focused = heir->focusedControl();
        message.hwnd = focused ? focused : heir->hwnd();
        form = heir;
    }
    if (message.message == WM_SYSCHAR && std::exchange(swallowSysChar, false)) return true;
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_MENU) >= 0)
        return moveFocus(*form, GetKeyState(VK_SHIFT) < 0);
    if (message.message == WM_CHAR && message.wParam == L'\t' && !form->tabOrder().empty()) return true;
    if (message.message == WM_SYSKEYDOWN && GetKeyState(VK_CONTROL) >= 0) {
        const UINT character = MapVirtualKeyW(static_cast<UINT>(message.wParam), MAPVK_VK_TO_CHAR) & 0xFFFF;
        if (character && pressAccessKey(*form, static_cast<wchar_t>(character))) {
            swallowSysChar = true;
            return true;
        }
    }
    return false;
}

void dispatch(MSG& message) {
    if (preTranslate(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

void runMessagesUntil(const bool& done) {
    MSG message;
    while (!done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1) return;
        dispatch(message);
    }
}

bool processMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        dispatch(message);
    }
    return true;
}

}  // namespace tarv::forms::win32

namespace tarv::forms {

int runMessageLoop() {
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        win32::dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace tarv::forms
