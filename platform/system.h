// The services of the windowing system and the runtime that forms call.
//
// Forms never talk to X11 or to Qt's platform layer directly: every call
// that reaches outside the program goes through System, so that the form
// logic can run against a fake in tests (no display, a scripted clock and
// screen) and against the real X11 implementation in the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarv {

// A native window handle: an X11 window id, held as the 32-bit signed
// number that the host passes on the command line.
using HWND = std::int32_t;
// A device context: the handle through which drawing calls reach a
// control's pixels.
using HDC = std::int32_t;

// The window manager's frame around a top-level window, in pixels on
// each side; all zero for a window without a frame.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

// What one of the program's top-level windows asks of the window manager
// before it first maps.
struct TopLevelHints {
    bool fullScreen = false;   // covers panels and docks, stays above them
    bool skipTaskbar = false;  // not listed in task bars and pagers
    bool above = false;        // stays above other windows
    bool fixedDialog = false;  // a dialog of one size, never minimized or maximized
};

// A window's rectangle in screen pixels: right and bottom lie just past it.
struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const RECT&) const = default;
};

class System {
public:
    virtual ~System() = default;

    // Windowing-system calls, with the meanings of their well-known names.
    virtual std::int32_t ShowCursor(bool show) = 0;
    virtual std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                               std::uint32_t winIni) = 0;
    virtual HWND FindWindowA(const char* className, const char* windowName) = 0;
    // A top-level window with this caption that is a full-screen saver of
    // this program, mapped and of a live process; 0 when there is none,
    // also when another client's window merely has the caption.
    virtual HWND FindRunningSaver(const char* caption) = 0;
    virtual std::int32_t GetWindowLongA(HWND window, std::int32_t index) = 0;
    virtual std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) = 0;
    virtual std::int32_t SendMessageA(HWND window, std::uint32_t message, std::int32_t wParam,
                                      std::int32_t lParam) = 0;
    virtual std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
                                      std::int32_t cx, std::int32_t cy, std::uint32_t flags) = 0;
    // Graphics call: combines a rectangle of one device context's pixels
    // into another's by a raster operation; nonzero on success.
    virtual std::int32_t BitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, HDC source, std::int32_t sx, std::int32_t sy,
                                std::uint32_t rop) = 0;
    // The outer rectangle of any client's window, its window manager's
    // frame included. 0, with the rectangle left as it was, when the
    // handle names no window.
    virtual std::int32_t GetWindowRect(HWND window, RECT& rect) = 0;

    // Windows of any client, the host's among them. A handle of 0 or one
    // that names no window: the calls fail with 0 and change nothing.
    // The client area's rectangle: left and top 0, right and bottom its size.
    virtual std::int32_t GetClientRect(HWND window, RECT& rect) = 0;
    // Makes the window a child of the new parent, at the same place
    // relative to it, and shows it there; the previous parent, or 0.
    virtual HWND SetParent(HWND child, HWND newParent) = 0;
    virtual std::int32_t IsWindow(HWND window) = 0;

    // Runtime services.
    virtual void Beep() = 0;
    virtual std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons,
                                const std::string& title) = 0;
    virtual double ScreenWidth() = 0;   // twips
    virtual double ScreenHeight() = 0;  // twips
    virtual double TwipsPerPixelX() = 0;
    virtual double TwipsPerPixelY() = 0;
    // Seconds since midnight, with fraction.
    virtual double SecondsSinceMidnight() = 0;
    // The next number of the program's pseudo-random sequence, 0 <= r < 1;
    // the same sequence in every run.
    virtual float Rnd() = 0;
    // Makes sure the display server has received every request so far.
    virtual void Flush() = 0;
    // Ends the program at once: no other form is asked, no event runs.
    virtual void End() = 0;

    // The program's own top-level windows and the window manager. The
    // frame a window will get, asked before it first maps: no frame
    // without a window manager, nothing when the window manager does not
    // tell in time.
    virtual std::optional<FrameExtents> RequestFrameExtents(HWND window) = 0;
    // The frame of a mapped window, as the window manager reports it;
    // nothing while it has not framed the window yet.
    virtual std::optional<FrameExtents> ReportedFrameExtents(HWND window) = 0;
    virtual void PrepareTopLevel(HWND window, const TopLevelHints& hints) = 0;
    // Keeps a mapped window above every other, full-screen ones included.
    virtual void KeepAbove(HWND window) = 0;
    // Makes one of the program's mapped top-level windows a dialog of
    // another client's window: the window manager keeps it above that
    // window's top level. Nothing for a handle that names no window.
    virtual void SetTransientFor(HWND window, HWND owner) = 0;

    // A modal form has been shown or has closed; the real system moves the
    // keyboard grab to the dialog and back.
    virtual void ModalShown(HWND dialog) = 0;
    virtual void ModalClosed(HWND dialog) = 0;
};

// The system the program runs against. Start-up installs the X11 one;
// tests install a fake.
System& system();
void installSystem(System* system);

}  // namespace tarv
