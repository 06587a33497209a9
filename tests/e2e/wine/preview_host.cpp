// A host of a preview, as Windows' display settings are one: a window of
// its own of the client size it is given, into which it starts
// "<program> /p <window>". It reports on standard output, one line each:
//   host <width> <height>            its window's client size
//   child <width> <height>           the client size of the child window that
//                                    the program put into it (or "child none"
//                                    when none came within 20 s)
//   ended <milliseconds> <status>    how soon after it destroyed its window
//                                    the program ended, and its exit status
//                                    (or "ended never" after 5 s)
// Usage: tarv_preview_host <program> <width> <height>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Found {
    DWORD process = 0;
    HWND child = nullptr;
};

BOOL CALLBACK considerChild(HWND window, LPARAM parameter) {
    auto& found = *reinterpret_cast<Found*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found.process) return TRUE;
    found.child = window;
    return FALSE;
}

// Runs the host's own window's messages for a while.
void pumpFor(DWORD milliseconds) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (GetTickCount64() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tarv_preview_host <program> <width> <height>\n");
        return 2;
    }
    const int width = _wtoi(argv[2]), height = _wtoi(argv[3]);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"TarvPreviewHost";
    RegisterClassW(&windowClass);
    RECT outer{0, 0, width, height};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND host = CreateWindowExW(0, windowClass.lpszClassName, L"Preview host", WS_OVERLAPPEDWINDOW, 40, 40,
                                      outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                      windowClass.hInstance, nullptr);
    ShowWindow(host, SW_SHOWNORMAL);
    pumpFor(200);
    RECT client{};
    GetClientRect(host, &client);
    std::printf("host %ld %ld\n", client.right, client.bottom);
    std::fflush(stdout);

    // The handle as the display settings pass it: a decimal number.
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\" /p " +
                               std::to_wstring(static_cast<long long>(reinterpret_cast<LONG_PTR>(host)));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        std::printf("child cannot-start %lu\n", GetLastError());
        return 1;
    }
    Found found{started.dwProcessId};
    const ULONGLONG giveUp = GetTickCount64() + 20000;
    while (found.child == nullptr && GetTickCount64() < giveUp) {
        pumpFor(50);
        EnumChildWindows(host, considerChild, reinterpret_cast<LPARAM>(&found));
    }
    if (found.child == nullptr) {
        std::printf("child none\n");
    } else {
        // Once it is there, the program may still be sizing it.
        pumpFor(500);
        RECT childClient{};
        GetClientRect(found.child, &childClient);
        std::printf("child %ld %ld\n", childClient.right, childClient.bottom);
    }
    std::fflush(stdout);

    LARGE_INTEGER frequency, destroyed, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&destroyed);
    DestroyWindow(host);
    const DWORD waited = WaitForSingleObject(started.hProcess, 5000);
    QueryPerformanceCounter(&now);
    if (waited != WAIT_OBJECT_0) {
        std::printf("ended never\n");
        TerminateProcess(started.hProcess, 1);
    } else {
        DWORD status = 0;
        GetExitCodeProcess(started.hProcess, &status);
        std::printf("ended %lld %lu\n", (now.QuadPart - destroyed.QuadPart) * 1000 / frequency.QuadPart, status);
    }
    std::fflush(stdout);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}
