// The X display that Qt uses: grabs and properties must come from Qt's
// own connection, or the events they redirect would not reach Qt.
#pragma once

typedef struct _XDisplay Display;

namespace tarv::x11 {

// Null when the program does not run on X11 (offscreen tests).
Display* display();

}  // namespace tarv::x11
