#pragma once

#include "tests/e2e/support/tarv_run.h"
#include "tests/e2e/support/x_client.h"
#include "tests/e2e/support/xvfb_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarv::e2e {

inline constexpr const char* saverCaption = "Tarv Screensaver Main Form";

// A fixture with a private X server, the test's own connection to it and
// the tarv runs it started. Everything is torn down in order (programs,
// connection, window manager, server) whatever the test's outcome; a failed
// test leaves a screenshot behind in the build tree.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the server looks like; tests override it for other screens or a
    // window manager.
    virtual ServerOptions serverOptions() const { return {}; }

    XvfbServer& server() { return *server_; }
    XClient& x() { return *client_; }
    Display* dpy() { return client_->display(); }
    const std::string& displayName() const { return server_->displayName(); }

    TarvRun& launch(const std::vector<std::string>& arguments, const Environment& extraEnvironment = {});
    // Another program of the build beside tarv (the host's), run the same way.
    TarvRun& launchBesideTarv(const std::string& program, const std::vector<std::string>& arguments,
                              const Environment& extraEnvironment = {});

    // tarv run by another program that takes it and its arguments after
    // its own (such as prlimit with a limit).
    TarvRun& launchUnder(const std::vector<std::string>& runUnder, const std::vector<std::string>& arguments,
                         const Environment& extraEnvironment = {});
    // Starts "tarv /S" (under runUnder when given) and waits until its
    // window is mapped and it holds the keyboard and the pointer, from when
    // on it takes input. Call it inside ASSERT_NO_FATAL_FAILURE.
    void startSaver(const Environment& extraEnvironment = {}, const std::vector<std::string>& runUnder = {});
    TarvRun& saver() { return *saver_; }
    Window saverWindow() const { return saverWindow_; }

    // Waits for a mapped window with this title; call it inside
    // ASSERT_NO_FATAL_FAILURE.
    void waitForWindow(const char* title, Window& window);
    // Waits until the window has the keyboard focus, as a person waits for
    // a new window to be active before pressing a key: keys pressed
    // earlier reach the window that had the focus.
    ::testing::AssertionResult waitForFocus(Window window);

    // Saves the whole screen as a PPM in the build tree, for a look after
    // the fact; returns where.
    std::filesystem::path saveScreenshot(const std::string& label);

private:
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XClient> client_;
    std::vector<std::unique_ptr<TarvRun>> runs_;
    TarvRun* saver_ = nullptr;
    Window saverWindow_ = 0;
};

}  // namespace tarv::e2e
