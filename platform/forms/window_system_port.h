// The forms runtime's port to the window system: what the runtime asks of
// it for the program's own top-level windows (frames, stacking, owners),
// the modal notifications that the screen lock follows, and the end of the
// event loop. Forms never call it; a window system implements it beside
// PlatformCalls and RuntimeServices. A window system over Qt may also
// draw forms and lent controls its own way (qt/window_hooks.h).
#pragma once

#include "platform/installed.h"
#include "platform/window_types.h"

#include <optional>

namespace tarv::forms {

class WindowSystemPort {
public:
    virtual ~WindowSystemPort() = default;

    // The frame a window will get, asked before it first maps: no frame
    // without a window manager, nothing when the window manager does not
    // tell in time.
    virtual std::optional<FrameExtents> RequestFrameExtents(HWND window) = 0;
    // The frame of a mapped window, as the window manager reports it;
    // nothing while it has not framed the window yet.
    virtual std::optional<FrameExtents> ReportedFrameExtents(HWND window) = 0;
    // Whether a bordered window made now gets its frame from the window
    // system itself rather than from a window manager (a lock frames its
    // dialogs, so that no window manager's frame takes the pointer): the
    // window is then made unmanaged, and the frame extents are the
    // system's own, known at once.
    virtual bool FramesWindowsItself() { return false; }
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

    // The last loaded form has been unloaded: the event loop may end.
    virtual void lastFormUnloaded() {}
};

// The port the runtime runs against. Start-up installs the X11 one; tests
// install a fake.
inline Installed<WindowSystemPort> installedWindowSystem{"window system"};
inline WindowSystemPort& windowSystem() { return *installedWindowSystem; }
inline void installWindowSystem(WindowSystemPort* port) { installedWindowSystem.install(port); }

}  // namespace tarv::forms
