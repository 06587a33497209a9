// Whether the X display belongs to a Wayland session.
//
// There the X server is Xwayland, one client of the compositor among
// others: a grab of its keyboard and pointer holds only X clients, while
// native Wayland windows and the compositor's own key bindings still get
// every key, and the server's idle time counts only X clients' input.
// A lock screen or an idle watch built on X holds nothing there.
#pragma once

#include <optional>
#include <string>

namespace tarv::x11 {

// How the display named by DISPLAY shows itself as a Wayland session's,
// for a message ("the X server is Xwayland"), or nothing on a plain X
// session. Asks the server on a connection of its own, so it may run
// before Qt starts; a display that cannot be reached is no Wayland one.
std::optional<std::string> waylandSession();

}  // namespace tarv::x11
