#include <gtest/gtest.h>

#include "tests/support/fake_system.h"

#include "app/shared_state.h"
#include "platform/forms/own_windows.h"

namespace tarv::testing {

std::int32_t FakeSystem::ShowCursor(bool show) {
    ++cursorCalls;
    return cursorCount += show ? 1 : -1;
}

std::int32_t FakeSystem::SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam,
                                               void* pvParam, std::uint32_t) {
    if (action != 97) return 0;
    if (pvParam) *static_cast<std::int32_t*>(pvParam) = saverRunning ? 1 : 0;
    saverRunning = uiParam != 0;
    saverAnnouncements.push_back(uiParam);
    return 1;
}

HWND FakeSystem::FindWindowA(const char*, const char* windowName) {
    const auto it = windows.find(windowName ? windowName : "");
    return it == windows.end() ? 0 : it->second;
}

// The program's own windows behave as in the real system.
std::int32_t FakeSystem::GetWindowLongA(HWND window, std::int32_t index) {
    return forms::ownWindowLong(window, index);
}

std::int32_t FakeSystem::SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) {
    return forms::setOwnWindowLong(window, index, value);
}

std::int32_t FakeSystem::SendMessageA(HWND window, std::uint32_t message, std::int32_t wParam,
                                      std::int32_t lParam) {
    return forms::sendOwnWindowMessage(window, message, wParam, lParam);
}

std::int32_t FakeSystem::SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
                                      std::int32_t cx, std::int32_t cy, std::uint32_t flags) {
    return forms::setOwnWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

std::int32_t FakeSystem::MsgBox(const std::string& prompt, std::int32_t buttons,
                                const std::string& title) {
    messageBoxes.push_back({prompt, buttons, title});
    if (whileMessageBoxOpen) whileMessageBoxOpen(messageBoxes.back());
    return 1;
}

void FormTest::SetUp() {
    shared = SharedState{};
    installSystem(&fake);
}

void FormTest::TearDown() { installSystem(nullptr); }

}  // namespace tarv::testing
