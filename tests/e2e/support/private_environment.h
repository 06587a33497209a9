#pragma once

#include "tests/e2e/support/child_process.h"

#include <filesystem>
#include <string>

namespace tarv::e2e {

// This process's environment with HOME and the XDG directories moved into
// the given private home, so that a program under test never reads or
// writes the user's own files, and DISPLAY set to the server under test.
Environment privateEnvironment(const std::filesystem::path& home, const std::string& display);

}  // namespace tarv::e2e
