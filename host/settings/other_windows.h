#pragma once

// The panel's requests on the windows of the tarv programs it runs. Those
// windows belong to other processes and may be gone at any moment, so a
// request that fails on one is expected and dropped here.

#include <QtGlobal>
#include <qwindowdefs.h>

namespace tarv::host {

// Sends WM_DELETE_WINDOW to each child window of `parent`, as a window
// manager asks a window to close.
void askChildrenToClose(WId parent);

// Brings the top-level windows of the process `pid` to the front (through
// the window manager when one runs); false when it has none.
bool raiseWindowsOf(qint64 pid);

}  // namespace tarv::host
