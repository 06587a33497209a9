#include "platform/forms/own_windows.h"

#include "platform/forms/back_end.h"
#include "platform/forms/form.h"
#include "platform/forms/windowed_control.h"
#include "platform/system_calls.h"

#include <map>
#include <variant>

namespace tarv::forms {

namespace {

using OwnWindow = std::variant<Form*, WindowedControl*>;

std::map<HWND, OwnWindow>& ownWindows() {
    static std::map<HWND, OwnWindow> windows;
    return windows;
}

WindowedControl* control(HWND handle) {
    const auto it = ownWindows().find(handle);
    if (it == ownWindows().end()) return nullptr;
    auto* const* found = std::get_if<WindowedControl*>(&it->second);
    return found ? *found : nullptr;
}

Form* formOf(HWND handle) {
    const auto it = ownWindows().find(handle);
    if (it == ownWindows().end()) return nullptr;
    auto* const* found = std::get_if<Form*>(&it->second);
    return found ? *found : nullptr;
}

}  // namespace

Form* ownForm(HWND handle) { return formOf(handle); }
WindowedControl* ownControl(HWND handle) { return control(handle); }

void registerOwnWindow(HWND handle, Form* form) { ownWindows()[handle] = form; }
void registerOwnWindow(HWND handle, WindowedControl* control) { ownWindows()[handle] = control; }
void unregisterOwnWindow(HWND handle) { ownWindows().erase(handle); }

std::int32_t ownWindowLong(HWND window, std::int32_t index) {
    WindowedControl* c = control(window);
    return c && index == GWL_STYLE ? c->style() : 0;
}

std::int32_t setOwnWindowLong(HWND window, std::int32_t index, std::int32_t value) {
    WindowedControl* c = control(window);
    if (!c || index != GWL_STYLE) return 0;
    const std::int32_t previous = c->style();
    c->setStyle(value);
    return previous;
}

std::int32_t sendOwnWindowMessage(HWND window, std::uint32_t message, std::int32_t wParam,
                                  std::int32_t lParam) {
    WindowedControl* c = control(window);
    return c ? c->handleMessage(message, wParam, lParam) : 0;
}

std::int32_t setOwnWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                             std::int32_t cy, std::uint32_t flags) {
    Form* f = formOf(window);
    if (!f) return 0;
    if (insertAfter == HWND_TOPMOST) BackEndAccess::setTopmost(*f);
    const double tppX = Screen.TwipsPerPixelX(), tppY = Screen.TwipsPerPixelY();
    if (!(flags & SWP_NOMOVE)) f->Move(x * tppX, y * tppY);
    if (!(flags & SWP_NOSIZE)) f->Move(f->Left(), f->Top(), cx * tppX, cy * tppY);
    return 1;
}

}  // namespace tarv::forms
