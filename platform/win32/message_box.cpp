#include "platform/win32/message_box.h"

#include "platform/text/wide_text.h"

#include <windows.h>

namespace tarv::win32 {

std::int32_t showMessageBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    // Owned by the active window, so that it is modal to it and stays above
    // it, the topmost saver included.
    const ::HWND owner = GetActiveWindow();
    const UINT style = static_cast<UINT>(buttons) | MB_SETFOREGROUND | (owner ? 0u : MB_TASKMODAL);
    return MessageBoxW(owner, widen(prompt).c_str(), widen(title).c_str(), style);
}

}  // namespace tarv::win32
