#include "tests/e2e/support/protected_saver.h"

#include "password/encode_password.h"
#include "password/stored_password.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"

#include <X11/keysym.h>

namespace tarv::e2e {

namespace {

// The password box, in pixels of the dialog's client area.
constexpr Rect passwordBox{93, 67, 89, 21};
constexpr Rgb panelRed{255, 0, 0};
constexpr Rgb textWhite{255, 255, 255};

}  // namespace

void switchProtectionOn(const test::ScopedConfigDir& config) {
    config.writeRegistry(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
        "\"ScreenSaveUsePassword\"=dword:00000001\n");
}

void writeProtection(const test::ScopedConfigDir& config, const std::string& password) {
    switchProtectionOn(config);
    ASSERT_TRUE(writeStoredPassword(EncodePassword(password)));
}

void ProtectedSaverTest::startProtectedSaver() {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    ASSERT_NO_FATAL_FAILURE(startSaver({{"XDG_CONFIG_HOME", config.path().string()}}));
}

void ProtectedSaverTest::openDialog() {
    pressKey(dpy(), XK_space);
    ASSERT_NO_FATAL_FAILURE(waitForWindow(unlockDialogCaption, dialog));
    ASSERT_TRUE(waitUntil(
        [&] {
            return ScreenImage::grab(dpy(), x().geometryInRoot(dialog)).count([](Rgb p) {
                return near(p, panelRed, 0);
            }) > 500;
        },
        "the dialog to be drawn"));
}

Rect ProtectedSaverTest::passwordBoxOnScreen() {
    const Rect c = x().geometryInRoot(dialog);
    return {c.x + passwordBox.x, c.y + passwordBox.y, passwordBox.width, passwordBox.height};
}

int ProtectedSaverTest::maskedCharacterPixels() {
    return ScreenImage::grab(dpy(), passwordBoxOnScreen()).count([](Rgb p) { return near(p, textWhite); });
}

::testing::AssertionResult ProtectedSaverTest::typeIntoTheDialog(const std::string& letters) {
    const int before = maskedCharacterPixels();
    for (char c : letters) pressKey(dpy(), static_cast<KeySym>(c));
    return waitUntil([&] { return maskedCharacterPixels() > before; }, "the keys to reach the dialog");
}

bool ProtectedSaverTest::ours(Window topLevel) {
    for (Window client : x().topLevelClients())
        if (x().topLevelAncestor(client) == topLevel) return x().windowClass(client) == "tarv";
    return false;
}

::testing::AssertionResult ProtectedSaverTest::saverOnTop() {
    if (!x().viewable(saverWindow())) return ::testing::AssertionFailure() << "the saver is not viewable";
    const Window saverTop = x().topLevelAncestor(saverWindow());
    for (Window above : x().visibleTopLevelsAbove(saverTop))
        if (!ours(above))
            return ::testing::AssertionFailure()
                   << "another client's window 0x" << std::hex << above << " lies above the saver";
    return ::testing::AssertionSuccess();
}

Window ProtectedSaverTest::dialogFrame() {
    Window rootWindow = 0, parent = 0, *stack = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy(), x().root(), &rootWindow, &parent, &stack, &count)) return 0;
    Window below = 0;
    for (unsigned i = 1; i < count; ++i)
        if (stack[i] == dialog) below = stack[i - 1];
    if (stack) XFree(stack);
    const Rect client = x().geometryInRoot(dialog);
    const Rect frame = x().geometryInRoot(below);
    const Rect expected{client.x - frameBorder, client.y - frameBorder - titleBarHeight,
                        client.width + 2 * frameBorder, client.height + 2 * frameBorder + titleBarHeight};
    return below && frame == expected && x().windowClass(below) == "tarv" ? below : 0;
}

Point ProtectedSaverTest::onTheTitleBar(int fromRight) {
    const Rect frame = x().geometryInRoot(dialogFrame());
    return {frame.x + frame.width - fromRight, frame.y + frameBorder + titleBarHeight / 2};
}

::testing::AssertionResult ProtectedSaverTest::dialogOnTopInItsFrame() {
    if (x().topmostVisibleTopLevel() != dialog)
        return ::testing::AssertionFailure() << "the dialog is not the topmost window";
    const Window frame = dialogFrame();
    if (!frame || !x().viewable(frame))
        return ::testing::AssertionFailure() << "the dialog's frame is not just below it, around it";
    const int panel = ScreenImage::grab(dpy(), x().geometryInRoot(dialog)).count([](Rgb p) {
        return near(p, panelRed, 0);
    });
    if (panel < 500) return ::testing::AssertionFailure() << "the dialog is not drawn";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProtectedSaverTest::waitUntilTheDialogHasClosed() {
    return waitUntil(
        [&] {
            if (!x().mappedTopLevelsTitled(unlockDialogCaption).empty()) return false;
            for (Window top : x().topLevelClients())
                if (x().title(top) == "tarv dialog frame") return false;
            return true;
        },
        "the dialog to close");
}

const Desktop everyDesktop[3] = {
    {"WithoutWindowManager", {}},
    {"UnderOpenbox", {.windowManager = true, .which = WindowManager::openbox}},
    {"UnderFluxbox", {.windowManager = true, .which = WindowManager::fluxbox}},
};

std::string desktopName(const ::testing::TestParamInfo<Desktop>& info) { return info.param.name; }

void PrintTo(const Desktop& desktop, std::ostream* os) { *os << desktop.name; }

std::string windowManagerName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "UnderOpenbox" : "WithoutWindowManager";
}

}  // namespace tarv::e2e
