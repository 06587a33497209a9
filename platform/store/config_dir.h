#pragma once

#include <filesystem>

namespace tarv {

// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config when it is
// unset. Read afresh on every call, so a changed environment takes effect.
std::filesystem::path userConfigDir();

}  // namespace tarv
