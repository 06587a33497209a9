// Whether the program has a session bus to speak to, and none started for it.
#pragma once

namespace tarv {

// Without a session bus of the user's (DBUS_SESSION_BUS_ADDRESS unset and
// no socket at $XDG_RUNTIME_DIR/bus), libdbus starts a bus daemon through
// dbus-launch at the first connection, which Qt's accessibility bridge makes
// in every program with a window; that daemon outlives the program. This
// points the bus address at nothing instead, so that every connection fails
// at once, quietly. Call it before the first connection, that is before the
// application object. Returns whether the user has a session bus.
bool useNoSessionBusUnlessTheUserHasOne();

}  // namespace tarv
