#include "platform/win32/win32_services.h"

#include "platform/win32/message_box.h"

#include <windows.h>

#include <cstdio>

namespace tarv::win32 {

namespace {

constexpr double twipsPerInch = 1440.0;

int screenDotsPerInch(int axis) {
    const HDC screen = GetDC(nullptr);
    const int dots = screen ? GetDeviceCaps(screen, axis) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dots > 0 ? dots : 96;
}

}  // namespace

void Win32Services::Beep() { MessageBeep(MB_OK); }

std::int32_t Win32Services::MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    return showMessageBox(prompt, buttons, title);
}

double Win32Services::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX(); }
double Win32Services::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY(); }
double Win32Services::TwipsPerPixelX() { return twipsPerInch / screenDotsPerInch(LOGPIXELSX); }
double Win32Services::TwipsPerPixelY() { return twipsPerInch / screenDotsPerInch(LOGPIXELSY); }

double Win32Services::SecondsSinceMidnight() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

void Win32Services::Flush() { GdiFlush(); }

void Win32Services::End() {
    if (beforeEnd_) beforeEnd_();
    Flush();
    std::fflush(nullptr);
    ExitProcess(0);
}

}  // namespace tarv::win32
