#pragma once

#include "tests/e2e/support/child_process.h"

#include <filesystem>
#include <string>

namespace tarv::e2e {

// The session bus address that connects to nothing, at once and quietly.
inline constexpr const char* noSessionBus = "disabled:";

// This process's environment with HOME and the XDG directories moved into
// the given private home, so that a program under test never reads or
// writes the user's own files, DISPLAY set to the server under test and no
// session bus (a test that needs one sets DBUS_SESSION_BUS_ADDRESS to its
// own SessionBus).
Environment privateEnvironment(const std::filesystem::path& home, const std::string& display);

}  // namespace tarv::e2e
