// A window of the test's own, with the keyboard focus, that records the
// keys it receives: input that reaches it escaped the program under test.
#pragma once

// gtest before Xlib, whose macros (None) clash with it.
#include <gtest/gtest.h>

#include "tests/e2e/support/x_client.h"

namespace tarv::e2e {

class FocusedWindow {
public:
    explicit FocusedWindow(XClient& x);
    ~FocusedWindow();
    FocusedWindow(const FocusedWindow&) = delete;
    FocusedWindow& operator=(const FocusedWindow&) = delete;

    Window window() const { return window_; }
    bool viewable() const { return x_.viewable(window_); }
    void takeFocus();
    int keyPressesReceived();
    // Maps, focuses and sends the window one key: proof that a key kept
    // from it later was kept by a grab, not lost by the test.
    ::testing::AssertionResult receivesAKey();

private:
    XClient& x_;
    Window window_ = 0;
    int keyPresses_ = 0;
};

}  // namespace tarv::e2e
