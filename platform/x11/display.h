// The X display that Qt uses: grabs and properties must come from Qt's
// own connection, or the events they redirect would not reach Qt.
#pragma once

#include <optional>
#include <string>

typedef struct _XDisplay Display;
typedef struct xcb_connection_t xcb_connection_t;

namespace tarv::x11 {

// Null when the program does not run on X11 (offscreen tests).
Display* display();
// The same connection as XCB sees it; null likewise.
xcb_connection_t* connection();

// Why the display named by DISPLAY cannot be used (unset, or no server
// answers there), or nothing when it can. Tried before Qt starts, which
// would abort the program instead.
std::optional<std::string> displayUnavailable();

}  // namespace tarv::x11
