// Which keys the saver holds back from the system while it runs.
#include "platform/win32/saver_lock.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace tarv::win32 {
namespace {

TEST(SwitchingKeys, AreTheSystemsWaysToAnotherProgramAndNoOthers) {
    struct Case {
        const char* what;
        unsigned key;
        bool alt;
        bool ctrl;
        bool held;
    };
    const Case cases[] = {
        {"Alt+Tab", VK_TAB, true, false, true},
        {"Alt+Shift+Tab, Ctrl+Alt+Tab", VK_TAB, true, true, true},
        {"Alt+Esc", VK_ESCAPE, true, false, true},
        {"Ctrl+Esc, Ctrl+Shift+Esc", VK_ESCAPE, false, true, true},
        {"the left Windows key", VK_LWIN, false, false, true},
        {"the right Windows key", VK_RWIN, false, false, true},
        {"Tab", VK_TAB, false, false, false},
        {"Ctrl+Tab", VK_TAB, false, true, false},
        {"Esc", VK_ESCAPE, false, false, false},
        {"Alt", VK_MENU, true, false, false},
        {"Alt+F4, the saver's own close", VK_F4, true, false, false},
        {"a letter", 'A', false, false, false},
        {"Enter", VK_RETURN, false, false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(switchesAway(c.key, c.alt, c.ctrl), c.held) << c.what;
}

}  // namespace
}  // namespace tarv::win32
