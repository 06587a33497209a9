// The forms runtime on Windows: what start-up installs and runs.
//
//   forms::win32::Win32WindowSystem windowSystem;
//   forms::useWin32Forms();                        // the back end
//   forms::installWindowSystem(&windowSystem);     // the port
//   ... installPlatformCalls / installRuntimeServices (the program's own)
//   ... show the mode's form
//   return forms::runMessageLoop();                // message_loop.h
//
// The platform's calls on the program's own windows (style words,
// messages, stacking, BitBlt) are the runtime's: a PlatformCalls derived
// from forms::OwnWindowCalls answers them, and ownForm()/ownControl()
// (own_windows.h) tell the program's own handles from other programs'.
// The handles are the real windows' (HWND values as 32-bit numbers).
#pragma once

#include "platform/forms/window_system_port.h"

namespace tarv::forms {

// Makes the Win32 back end the forms runtime's; once, before any form.
void useWin32Forms();

}  // namespace tarv::forms

namespace tarv::forms::win32 {

// The window system's port on Windows: frames from the windows' styles,
// stacking and owners through the window manager's own calls; no grabs
// (the system's secure desktop, not the saver, keeps other programs from
// the keyboard). The last form unloaded ends the message loop.
class Win32WindowSystem final : public WindowSystemPort {
public:
    std::optional<FrameExtents> RequestFrameExtents(HWND window) override;
    std::optional<FrameExtents> ReportedFrameExtents(HWND window) override;
    void PrepareTopLevel(HWND window, const TopLevelHints& hints) override;
    void KeepAbove(HWND window) override;
    void SetTransientFor(HWND window, HWND owner) override;
    void ModalShown(HWND) override {}
    void ModalClosed(HWND) override {}
    void lastFormUnloaded() override;
};

}  // namespace tarv::forms::win32
