// A program that makes the Windows build's calls on windows the way the
// saver's forms make them, for the end-to-end tests under Wine. Its
// switches, in the argument text as Windows passes it:
//   /p <window>  a child window of the host's client size inside the host's
//                window, ended (status 0) at the first 200 ms tick after the
//                host's window is gone, as the preview is
//   /s           a full-screen topmost window captioned as the saver, with
//                the cursor hidden and the input locked as the saver's; it
//                prints "shown", then "key <virtual key>" for each key that
//                reaches it, and ends at Q
//   /w           the same caption on an ordinary window, nothing held back
//   /t           a white topmost window of another caption, which prints
//                "click" for each click that reaches it
//   find         prints "running 1" when the saver's window runs (else
//                "running 0") and "window 1" when any top-level window has
//                its caption, with its rectangle: "rect <l> <t> <r> <b>"
//   edits <caption>  prints "edit <password style 0 or 1> <password
//                character's code>" for each edit control in the top-level
//                window of that caption, as another program reads them
#include "platform/text/wide_text.h"
#include "platform/win32/foreign_windows.h"
#include "platform/win32/native_window.h"
#include "platform/win32/program_command_line.h"
#include "platform/win32/running_saver.h"
#include "platform/win32/saver_lock.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* saverCaption = "Tarv Screensaver Main Form";
constexpr UINT_PTR hostCheck = 1;

tarv::HWND host = 0;
bool white = false;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

LRESULT CALLBACK handle(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == hostCheck && !tarv::win32::windowExists(host)) PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        say("key " + std::to_string(wParam));
        if (wParam == 'Q') PostQuitMessage(0);
        return 0;
    case WM_LBUTTONDOWN:
        say("click");
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        FillRect(paint.hdc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(white ? WHITE_BRUSH : BLACK_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

::HWND makeWindow(DWORD style, DWORD extendedStyle, int x, int y, int width, int height) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = handle;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    windowClass.lpszClassName = L"TarvWindowsProbe";
    RegisterClassW(&windowClass);
    return CreateWindowExW(extendedStyle, windowClass.lpszClassName, tarv::widen(saverCaption).c_str(), style, x, y,
                           width, height, nullptr, nullptr, windowClass.hInstance, nullptr);
}

int runMessages() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

int preview(const std::string& rest) {
    host = static_cast<tarv::HWND>(std::strtol(rest.c_str(), nullptr, 10));
    tarv::RECT area;
    if (!tarv::win32::clientRect(host, area)) return 1;
    // The form stays hidden and keeps the timer; only its picture goes into
    // the host's window, and with it when the host destroys it.
    const ::HWND form = makeWindow(WS_POPUP, 0, 0, 0, area.right, area.bottom);
    const ::HWND picture = makeWindow(WS_POPUP, 0, 0, 0, area.right, area.bottom);
    if (tarv::win32::reparent(tarv::win32::programWindow(picture), host) == 0) return 1;
    SetTimer(form, hostCheck, 200, nullptr);
    return runMessages();
}

int saver() {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const ::HWND window = makeWindow(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 0, 0, width, height);
    while (ShowCursor(FALSE) >= -5) {
    }
    tarv::win32::SaverLock lock;
    lock.setWindow(tarv::win32::programWindow(window));
    if (!lock.start()) say("no keyboard hook");
    SetForegroundWindow(window);
    say("shown");
    return runMessages();
}

int ordinaryWindow() {
    const ::HWND window = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 60, 60, 300, 200);
    SetForegroundWindow(window);
    say("shown");
    return runMessages();
}

int topmostWindow() {
    white = true;
    const ::HWND window = makeWindow(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 60, 60, 300, 200);
    SetWindowTextW(window, L"Probe on top");
    SetForegroundWindow(window);
    say("shown");
    return runMessages();
}

int find() {
    say(std::string("running ") + (tarv::win32::findRunningSaver(saverCaption) != 0 ? "1" : "0"));
    const tarv::HWND window = tarv::win32::findWindow(nullptr, saverCaption);
    say(std::string("window ") + (window != 0 ? "1" : "0"));
    tarv::RECT rect;
    if (tarv::win32::windowRect(window, rect))
        say("rect " + std::to_string(rect.left) + ' ' + std::to_string(rect.top) + ' ' + std::to_string(rect.right) +
            ' ' + std::to_string(rect.bottom));
    return 0;
}

BOOL CALLBACK tellEdit(::HWND window, LPARAM) {
    wchar_t className[16];
    GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"Edit") return TRUE;
    const bool password = (GetWindowLongW(window, GWL_STYLE) & ES_PASSWORD) != 0;
    const auto character = SendMessageW(window, EM_GETPASSWORDCHAR, 0, 0);
    say("edit " + std::string(password ? "1" : "0") + ' ' + std::to_string(character));
    return TRUE;
}

int edits(const std::string& caption) {
    const tarv::HWND window = tarv::win32::findWindow(nullptr, caption.c_str());
    if (window == 0) return 1;
    EnumChildWindows(tarv::win32::nativeWindow(window), tellEdit, 0);
    return 0;
}

}  // namespace

int main() {
    const std::string arguments = tarv::argumentTextOfThisProgram();
    const std::string mode = arguments.substr(0, 2);
    if (mode == "/p") return preview(arguments.substr(2));
    if (mode == "/s") return saver();
    if (mode == "/w") return ordinaryWindow();
    if (mode == "/t") return topmostWindow();
    if (arguments == "find") return find();
    if (arguments.starts_with("edits ")) return edits(arguments.substr(6));
    std::fprintf(stderr, "tarv_windows_probe: unknown switch \"%s\"\n", arguments.c_str());
    return 2;
}
