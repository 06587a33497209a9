#include "platform/win32/running_saver.h"

#include "platform/text/wide_text.h"
#include "platform/win32/native_window.h"

#include <cwctype>
#include <string>

namespace tarv::win32 {

namespace {

std::wstring fileName(std::wstring path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) path.erase(0, slash + 1);
    for (wchar_t& c : path) c = static_cast<wchar_t>(std::towlower(c));
    return path;
}

std::wstring ownFileName() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fileName({path, length});
}

std::wstring processFileName(::HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) return {};
    wchar_t path[MAX_PATH];
    DWORD length = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, path, &length);
    CloseHandle(process);
    return named ? fileName({path, length}) : std::wstring();
}

bool coversItsMonitor(::HWND window) {
    ::RECT rect{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(window, &rect) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return false;
    return rect.left <= monitor.rcMonitor.left && rect.top <= monitor.rcMonitor.top &&
           rect.right >= monitor.rcMonitor.right && rect.bottom >= monitor.rcMonitor.bottom;
}

struct Search {
    std::wstring caption;
    std::wstring program;
    ::HWND found = nullptr;
};

BOOL CALLBACK consider(::HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    wchar_t caption[256];
    const int length = GetWindowTextW(window, caption, 256);
    if (std::wstring(caption, length) != search.caption || !IsWindowVisible(window) ||
        !coversItsMonitor(window) || processFileName(window) != search.program)
        return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

tarv::HWND findRunningSaver(const char* caption) {
    Search search{widen(caption), ownFileName()};
    EnumWindows(consider, reinterpret_cast<LPARAM>(&search));
    return programWindow(search.found);
}

}  // namespace tarv::win32
