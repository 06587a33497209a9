// A system for form tests: the platform's calls, the runtime's services and
// the forms runtime's port in one object that records the calls, runs a
// scripted clock and screen, and needs no display. It takes none of the
// port's hooks: forms are drawn by the forms runtime's back end.
#pragma once

#include "platform/forms/own_window_calls.h"
#include "platform/forms/window_system_port.h"
#include "platform/random/uniform_random.h"
#include "platform/runtime_services.h"
#include "tests/support/desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarv::test {

class FakeSystem final : public forms::OwnWindowCalls,
                         public RuntimeServices,
                         public forms::WindowSystemPort {
public:
    struct BlockTransfer {
        HDC destination;
        std::int32_t x, y, width, height;
        HDC source;
        std::int32_t sx, sy;
        std::uint32_t rop;
        bool operator==(const BlockTransfer&) const = default;
    };

    struct MessageBox {
        std::string prompt;
        std::int32_t style;
        std::string title;
    };

    // Scripted screen and clock: 800 x 600 pixels at 15 twips per pixel.
    double screenWidth = 12000;
    double screenHeight = 9000;
    double tppX = 15;
    double tppY = 15;
    double clock = 9 * 3600;  // seconds since midnight
    // Scripted generator: these numbers, repeated from the start when used
    // up; with none, the program's own sequence.
    std::vector<float> draws;

    // Recorded state.
    std::int32_t cursorCount = 0;
    int cursorCalls = 0;
    bool saverRunning = false;
    std::vector<std::uint32_t> saverAnnouncements;  // the uiParam of each announcement
    std::map<std::string, HWND> windows;            // top-level windows by title
    std::map<HWND, RECT> windowRects;               // other clients' windows, outer rectangles in pixels
    std::map<HWND, HWND> owners;                    // our windows made dialogs of another window
    std::set<HWND> runningSavers;                   // those of them that are this program's savers
    int beeps = 0;
    std::vector<MessageBox> messageBoxes;
    // Runs while a message box is "open", before it returns.
    std::function<void(const MessageBox&)> whileMessageBoxOpen;
    // The window manager's frame around framed forms, in pixels: none by
    // default, as without a window manager. Side frames of 4 pixels are
    // 60 twips at 15 twips per pixel, e.g. {4, 4, 23, 4}. A window manager
    // that does not answer before mapping tells the frame only once the
    // form is shown.
    FrameExtents frameExtents{};
    bool frameExtentsBeforeMapping = true;
    std::vector<HWND> frameExtentsRequests;
    // Hints given to top-level windows before they first map, and windows
    // kept above the others.
    std::vector<std::pair<HWND, TopLevelHints>> topLevels;
    std::vector<HWND> keptAbove;
    // Every BitBlt, in order; the pixels are combined as on the real system.
    std::vector<BlockTransfer> blockTransfers;
    int flushes = 0;
    bool ended = false;
    int drawsTaken = 0;
    std::vector<HWND> modalDialogs;
    // Windows of other clients by handle, with their client size in
    // pixels; a window destroyed by its owner is erased from here.
    struct ClientSize {
        std::int32_t width, height;
    };
    std::map<HWND, ClientSize> foreignWindows;
    // Every SetParent call that took effect, in order, and each window's
    // parent as the calls left it.
    struct Reparenting {
        HWND child, newParent;
        bool operator==(const Reparenting&) const = default;
    };
    std::vector<Reparenting> reparentings;
    std::map<HWND, HWND> parents;

    std::int32_t ShowCursor(bool show) override;
    std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                       std::uint32_t winIni) override;
    HWND FindWindowA(const char* className, const char* windowName) override;
    HWND FindRunningSaver(const char* caption) override;
    std::int32_t BitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, HDC source, std::int32_t sx, std::int32_t sy,
                        std::uint32_t rop) override;
    std::int32_t GetWindowRect(HWND window, RECT& rect) override;
    void SetTransientFor(HWND window, HWND owner) override;
    void Beep() override { ++beeps; }
    std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) override;
    double ScreenWidth() override { return screenWidth; }
    double ScreenHeight() override { return screenHeight; }
    double TwipsPerPixelX() override { return tppX; }
    double TwipsPerPixelY() override { return tppY; }
    double SecondsSinceMidnight() override { return clock; }
    float Rnd() override;
    std::optional<FrameExtents> RequestFrameExtents(HWND window) override;
    std::optional<FrameExtents> ReportedFrameExtents(HWND) override { return frameExtents; }
    void PrepareTopLevel(HWND window, const TopLevelHints& hints) override {
        topLevels.emplace_back(window, hints);
    }
    void KeepAbove(HWND window) override { keptAbove.push_back(window); }
    void Flush() override { ++flushes; }
    void End() override { ended = true; }
    void ModalShown(HWND dialog) override { modalDialogs.push_back(dialog); }
    void ModalClosed(HWND) override {}
    std::int32_t GetClientRect(HWND window, RECT& rect) override;
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t IsWindow(HWND window) override;

private:
    UniformRandom generator_;
    std::size_t nextDraw_ = 0;
};

// Installs the fake as the platform's calls, the runtime's services and
// the runtime's port; null takes all three away.
void install(FakeSystem* fake);

// Installs a fresh fake, as all three seams, and a fresh shared state for
// each test.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    FakeSystem fake;
};

}  // namespace tarv::test
