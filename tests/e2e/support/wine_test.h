#pragma once

// A fixture for the Windows build's programs under Wine: a private Xvfb with
// openbox (without a window manager every window that Wine destroys stalls
// for two seconds), the Windows build's own Wine prefix with one wine
// server for the test, ended with everything it ran when the test ends,
// and xdotool for the keys. The Windows build is the one named by
// TARV_WINDOWS_BUILD_DIR (scripts/test.sh sets it); without it each test
// is skipped.

// GoogleTest before Xlib, whose macros (None, Bool) it would meet.
#include <gtest/gtest.h>

#include "tests/e2e/support/child_process.h"
#include "tests/e2e/support/x_client.h"
#include "tests/e2e/support/xvfb_server.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarv::e2e {

class WineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& displayName() const { return server_->displayName(); }
    const std::filesystem::path& windowsBuild() const { return build_; }
    // A program of the Windows build's test programs (tests/e2e/wine/).
    std::filesystem::path testProgram(const std::string& name) const;
    // The path as Windows programs under Wine name it (Z: is the root).
    static std::string windowsPath(const std::filesystem::path& path);

    // Starts the program under Wine; its standard output goes to a file of
    // its own, read with outputOf.
    ChildProcess& startWindowsProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    // Runs a Windows program to its end and returns its standard output.
    std::string runWindowsProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    std::string outputOf(const ChildProcess& program) const;
    // Waits until the program's output holds the line; call it in
    // ASSERT_TRUE.
    ::testing::AssertionResult waitForLine(const ChildProcess& program, const std::string& line);

    // Presses and lets go of the keys, as "xdotool key" names them.
    void pressKeys(const std::vector<std::string>& keys);
    // Types the text a key at a time, as a person would.
    void typeText(const std::string& text);
    // Moves the pointer there, on the screen, and clicks the first button.
    void clickAt(int x, int y);
    void moveTo(int x, int y);

    // The test's own connection to its display.
    XClient& x() { return *client_; }
    // Waits for a mapped top-level window with the title and returns where
    // its client area lies on the screen; call it in ASSERT_NO_FATAL_FAILURE.
    void waitForWindow(const std::string& title, Rect& area);

    // The Wine registry's reg command, run to its end; its output.
    std::string reg(const std::vector<std::string>& arguments);

private:
    void runXdotool(const std::vector<std::string>& arguments);

    std::filesystem::path build_;
    test::TempDir files_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XClient> client_;
    Environment environment_;
    std::vector<std::unique_ptr<ChildProcess>> programs_;
    std::vector<std::filesystem::path> outputs_;
    bool serverStarted_ = false;
};

}  // namespace tarv::e2e
