#include "platform/win32/win32_system.h"

#include "platform/win32/foreign_windows.h"
#include "platform/win32/running_saver.h"

#include <cstdio>
#include <windows.h>

namespace tarv::win32 {

namespace {

constexpr std::uint32_t screenSaverRunning = 97;

}  // namespace

Win32System::Win32System() {
    setBeforeEnd([this] { lock_.stop(); });
}

std::int32_t Win32System::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

std::int32_t Win32System::SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                                std::uint32_t winIni) {
    if (action == screenSaverRunning) {
        if (uiParam != 0) {
            if (!lock_.start())
                std::fprintf(stderr,
                             "tarv: the system refused the saver's keyboard and mouse hooks (error %lu)\n",
                             static_cast<unsigned long>(GetLastError()));
        } else
            lock_.stop();
    }
    return ::SystemParametersInfoA(action, uiParam, pvParam, winIni);
}

tarv::HWND Win32System::FindWindowA(const char* className, const char* windowName) {
    return findWindow(className, windowName);
}

tarv::HWND Win32System::FindRunningSaver(const char* caption) { return findRunningSaver(caption); }

std::int32_t Win32System::GetWindowRect(tarv::HWND window, tarv::RECT& rect) {
    return windowRect(window, rect) ? 1 : 0;
}

std::int32_t Win32System::GetClientRect(tarv::HWND window, tarv::RECT& rect) {
    return clientRect(window, rect) ? 1 : 0;
}

tarv::HWND Win32System::SetParent(tarv::HWND child, tarv::HWND newParent) { return reparent(child, newParent); }

std::int32_t Win32System::IsWindow(tarv::HWND window) { return windowExists(window) ? 1 : 0; }

}  // namespace tarv::win32
