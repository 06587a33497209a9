#pragma once

// Where the saver's data lives: the host's settings in a registry export
// file below the user's configuration folder, the stored password in the
// settings store's file for "Tavuni" beside it.

#include <filesystem>

namespace tarv {

// The host's registry file below a configuration folder.
std::filesystem::path registryFileIn(const std::filesystem::path& configFolder);

// Chooses the files as the registry's and the settings store's back ends:
// HKEY_CURRENT_USER from the user's registry file, the settings from the
// user's configuration folder.
void useTheUsersDataFiles();

}  // namespace tarv
