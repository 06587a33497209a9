// Window messages from X events: a window manager's or a host's request to
// close one of our windows (WM_DELETE_WINDOW in a WM_PROTOCOLS client
// message) is the close message, 16, for the message hooks that watch the
// window. The hooks' events run while Qt delivers the event; a message that
// a hook took goes no further.
#pragma once

namespace tarv::x11 {

// Needs the QApplication; once per program.
void deliverWindowMessages();

}  // namespace tarv::x11
