#pragma once

// Where the saver's data lives: the host's settings in a registry export
// file below the user's configuration folder, the stored password in the
// settings store's file for "Tavuni" beside it.

#include <filesystem>

namespace tarv {

// The host's registry file below a configuration folder.
std::filesystem::path registryFileIn(const std::filesystem::path& configFolder);

// Points HKEY_CURRENT_USER at the user's registry file and the settings
// store at the user's configuration folder.
void useTheUsersDataFiles();

}  // namespace tarv
