// A saver with password protection on, and the unlock dialog opened over
// it: the lock screen that the tests attack.
#pragma once

#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/scoped_config_dir.h"

#include <ostream>
#include <string>

namespace tarv::e2e {

inline constexpr const char* unlockDialogCaption = "KESELAMATAN";

// The frame that the program draws around a dialog over the lock, in
// pixels: a border on every side, the title bar inside it at the top with
// the close box at its right end.
inline constexpr int frameBorder = 3;
inline constexpr int titleBarHeight = 20;
// The close box's centre, this far from the frame's right edge.
inline constexpr int closeBoxFromRight = 15;

// Turns protection on in the test's own settings folder, leaving the
// stored password as it is.
void switchProtectionOn(const test::ScopedConfigDir& config);
// Turns protection on, with this password stored; call inside
// ASSERT_NO_FATAL_FAILURE.
void writeProtection(const test::ScopedConfigDir& config, const std::string& password);

class ProtectedSaverTest : public DisplayTest {
protected:
    // Starts "tarv /S" with protection on and "rahsia" as its password.
    void startProtectedSaver();
    // A key asks the saver to close; waits until the dialog is drawn.
    void openDialog();

    // The dialog's password box on the screen, and how many of its pixels
    // show typed characters: proof that keys reached the dialog.
    Rect passwordBoxOnScreen();
    int maskedCharacterPixels();
    // Types letters and waits until the password box shows more of them.
    ::testing::AssertionResult typeIntoTheDialog(const std::string& letters);

    // The saver is viewable and only windows of the program (the dialog)
    // lie above it.
    ::testing::AssertionResult saverOnTop();
    bool ours(Window topLevel);

    // The program's own frame of the dialog: the window just below it in
    // the stack, around it by the frame's extents; 0 when there is none.
    Window dialogFrame();
    // A point of the frame's title bar, this far from its right edge.
    Point onTheTitleBar(int fromRight);
    // The dialog is on top of everything, in its frame, and drawn: a
    // person sees the dialog that has the keys.
    ::testing::AssertionResult dialogOnTopInItsFrame();
    // Waits until the program has closed the dialog: its frame, which the
    // program destroys then, is gone too. A dialog that another client
    // unmapped or destroyed is off the screen before that.
    ::testing::AssertionResult waitUntilTheDialogHasClosed();

    test::ScopedConfigDir config;
    Window dialog = 0;
};

// A desktop the lock is tested on: a window manager or none.
struct Desktop {
    const char* name;
    ServerOptions options;
};
// No window manager, openbox and fluxbox.
extern const Desktop everyDesktop[3];
std::string desktopName(const ::testing::TestParamInfo<Desktop>& info);
void PrintTo(const Desktop& desktop, std::ostream* os);

// The same tests under openbox and with no window manager.
class ProtectedSaverEverywhereTest : public ProtectedSaverTest, public ::testing::WithParamInterface<bool> {
protected:
    ServerOptions serverOptions() const override { return {.windowManager = GetParam()}; }
};

std::string windowManagerName(const ::testing::TestParamInfo<bool>& info);

}  // namespace tarv::e2e
