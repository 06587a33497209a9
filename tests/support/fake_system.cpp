#include <gtest/gtest.h>

#include "tests/support/fake_system.h"

#include "platform/forms/own_windows.h"
#include "platform/system_calls.h"
#include "shared/shared_state.h"
#include "tests/support/desktop.h"

#include <utility>

namespace tarv::test {

std::int32_t FakeSystem::ShowCursor(bool show) {
    ++cursorCalls;
    return cursorCount += show ? 1 : -1;
}

std::int32_t FakeSystem::SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                               std::uint32_t) {
    if (action != SPI_SETSCREENSAVERRUNNING) return 0;
    if (pvParam) *static_cast<std::int32_t*>(pvParam) = saverRunning ? 1 : 0;
    saverRunning = uiParam != 0;
    saverAnnouncements.push_back(uiParam);
    return 1;
}

HWND FakeSystem::FindWindowA(const char*, const char* windowName) {
    const auto it = windows.find(windowName ? windowName : "");
    return it == windows.end() ? 0 : it->second;
}

HWND FakeSystem::FindRunningSaver(const char* caption) {
    const HWND window = FindWindowA(nullptr, caption);
    return runningSavers.contains(window) ? window : 0;
}

std::int32_t FakeSystem::BitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, HDC source, std::int32_t sx, std::int32_t sy,
                                std::uint32_t rop) {
    blockTransfers.push_back({destination, x, y, width, height, source, sx, sy, rop});
    return OwnWindowCalls::BitBlt(destination, x, y, width, height, source, sx, sy, rop);
}

std::int32_t FakeSystem::GetWindowRect(HWND window, RECT& rect) {
    const auto it = windowRects.find(window);
    if (it == windowRects.end()) return 0;
    rect = it->second;
    return 1;
}

void FakeSystem::SetTransientFor(HWND window, HWND owner) {
    if (windowRects.contains(owner)) owners[window] = owner;
}

std::int32_t FakeSystem::MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    messageBoxes.push_back({prompt, buttons, title});
    if (whileMessageBoxOpen) whileMessageBoxOpen(messageBoxes.back());
    return 1;
}

float FakeSystem::Rnd() {
    ++drawsTaken;
    if (draws.empty()) return generator_.next();
    return draws[nextDraw_++ % draws.size()];
}

std::optional<FrameExtents> FakeSystem::RequestFrameExtents(HWND window) {
    frameExtentsRequests.push_back(window);
    if (!frameExtentsBeforeMapping) return std::nullopt;
    return frameExtents;
}

std::int32_t FakeSystem::GetClientRect(HWND window, RECT& rect) {
    const auto it = foreignWindows.find(window);
    if (it == foreignWindows.end()) return 0;
    rect = {0, 0, it->second.width, it->second.height};
    return 1;
}

HWND FakeSystem::SetParent(HWND child, HWND newParent) {
    if (!IsWindow(newParent) && !forms::ownForm(newParent)) return 0;
    reparentings.push_back({child, newParent});
    return std::exchange(parents[child], newParent);
}

std::int32_t FakeSystem::IsWindow(HWND window) { return foreignWindows.contains(window) ? 1 : 0; }

void install(FakeSystem* fake) {
    installPlatformCalls(fake);
    installRuntimeServices(fake);
    forms::installWindowSystem(fake);
}

void FormTest::SetUp() {
    shared = SharedState{};
    install(&fake);
}

void FormTest::TearDown() {
    desktop().dropPendingTasks();
    install(nullptr);
}

}  // namespace tarv::test
