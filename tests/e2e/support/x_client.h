#pragma once

#include <X11/Xlib.h>
#include <string>
#include <vector>

namespace tarv::e2e {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The test's own connection to the display under test. X errors (a window
// that vanished while it was being read) are ignored: the calls then
// answer with empty results.
class XClient {
public:
    explicit XClient(const std::string& displayName);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    Display* display() const { return dpy_; }
    Window root() const;

    // Client windows of every top-level, looked up inside window-manager
    // frames (the window carrying WM_STATE) when there are frames.
    std::vector<Window> topLevelClients() const;
    std::vector<Window> mappedTopLevelsTitled(const std::string& title) const;

    std::string title(Window window) const;  // _NET_WM_NAME, else WM_NAME
    std::string windowClass(Window window) const;
    std::vector<std::string> netWmStates(Window window) const;
    Rect geometryInRoot(Window window) const;
    // The window with its own X border, which a window manager's frame may
    // have (fluxbox's has one pixel; openbox's none).
    Rect outerGeometryInRoot(Window window) const;
    bool viewable(Window window) const;

    // The root child that holds the window: its frame, or itself.
    Window topLevelAncestor(Window window) const;
    // The viewable root child on the screen stacked above all others.
    Window topmostVisibleTopLevel() const;
    // The viewable root children on the screen stacked above this one,
    // lowest first.
    std::vector<Window> visibleTopLevelsAbove(Window topLevel) const;

    // The keyboard focus is on the window or inside it.
    bool hasInputFocus(Window window) const;

    // True when another client holds the grab: our own attempt is refused.
    bool keyboardGrabbedElsewhere() const;
    bool pointerGrabbedElsewhere() const;

    // A window manager has announced itself on the root window.
    bool windowManagerRunning() const;
    // Asks the window manager which frame it would give the window
    // (_NET_REQUEST_FRAME_EXTENTS); its answer lands on the window.
    void requestFrameExtents(Window window) const;
    bool hasFrameExtents(Window window) const;

    // Counting top-level maps of every client from now on.
    void watchTopLevelMaps();
    int topLevelMapsSeen();
    // Counting the frame-extents requests of every client from now on.
    void watchFrameExtentsRequests();
    int frameExtentsRequestsSeen();

private:
    bool visibleOnScreen(Window window) const;

    Display* dpy_ = nullptr;
    int mapsSeen_ = 0;
    int frameRequestsSeen_ = 0;
};

}  // namespace tarv::e2e
