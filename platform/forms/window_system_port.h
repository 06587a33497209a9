// The forms runtime's port to the window system: what the runtime asks of
// it for the program's own top-level windows (frames, stacking, owners),
// the modal notifications that the screen lock follows, and the hooks
// through which a window system draws forms and lent controls its own way
// and ends the event loop. Forms never call it; a window system implements
// it beside PlatformCalls and RuntimeServices.
#pragma once

#include "platform/forms/control_surface.h"
#include "platform/installed.h"
#include "platform/window_types.h"

#include <memory>
#include <optional>

class QWidget;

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

    // Hooks a window system may take; by default the runtime does without.
    // A surface of the window system's own for a form's native window, on
    // which its windowless controls are drawn; null leaves them to Qt's
    // backing store. Only forms without windowed controls ask.
    virtual std::unique_ptr<ControlSurface> makeControlSurface(QWidget& window) {
        (void)window;
        return nullptr;
    }
    // A windowed control's look has changed. A control lent to another
    // client's window while its own form stays hidden (a preview box in a
    // host's window) is on the screen, but Qt paints only what lies in a
    // shown form: the window system paints such a control itself.
    virtual void controlLookChanged(QWidget& control) { (void)control; }
    // The last loaded form has been unloaded: the event loop may end.
    virtual void lastFormUnloaded() {}
};

// The port the runtime runs against. Start-up installs the X11 one; tests
// install a fake.
inline Installed<WindowSystemPort> installedWindowSystem{"window system"};
inline WindowSystemPort& windowSystem() { return *installedWindowSystem; }
inline void installWindowSystem(WindowSystemPort* port) { installedWindowSystem.install(port); }

}  // namespace tarv::forms
