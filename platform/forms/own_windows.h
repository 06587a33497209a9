// The window calls that address the program's own windows by handle:
// style words, messages and stacking of forms and their controls.
#pragma once

#include "platform/window_types.h"

#include <cstdint>

namespace tarv::forms {

class Form;
class WindowedControl;

// Every form and windowed control registers its handle when its native
// window is created.
void registerOwnWindow(HWND handle, Form* form);
void registerOwnWindow(HWND handle, WindowedControl* control);
void unregisterOwnWindow(HWND handle);

// The form whose window has this handle, or null.
Form* ownForm(HWND handle);
// The windowed control whose window has this handle, or null.
WindowedControl* ownControl(HWND handle);

// Calls on windows that are not the program's own fail with 0.
std::int32_t ownWindowLong(HWND window, std::int32_t index);
std::int32_t setOwnWindowLong(HWND window, std::int32_t index, std::int32_t value);
std::int32_t sendOwnWindowMessage(HWND window, std::uint32_t message, std::int32_t wParam,
                                  std::int32_t lParam);
std::int32_t setOwnWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                             std::int32_t cy, std::uint32_t flags);

}  // namespace tarv::forms
