// The session's screen-saver reset, as a key: `xset s reset` and a bus
// client's SimulateUserActivity promise to end the saver, but they reach
// only the X server and the host, never the saver, which holds the input.
// The host that started the saver tells it with SIGUSR1.
#pragma once

namespace tarv::x11 {

// From now on SIGUSR1 reaches the saver's window as a key press would,
// through its key handler and so its close gate: with protection on it
// opens the unlock dialog, never the lock. While a dialog of the program
// is open the signal does nothing: a key there would type into it.
void takeResetsAsKeys(unsigned long saverWindow);

}  // namespace tarv::x11
