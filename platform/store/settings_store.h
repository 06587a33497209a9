#pragma once

// The per-user settings store: one INI file per application in the user's
// configuration folder, $XDG_CONFIG_HOME/<app>.ini, with the section as its
// group. Texts are UTF-8.

#include <filesystem>
#include <optional>
#include <string>

namespace tarv {

// The value, or `defaultValue` when the file, section or key is missing.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue);

// Stores the value, replacing the file atomically; the file is readable by
// its owner only. False when nothing could be stored.
bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// The file of `app`; none for a name that is not a plain file name (it would
// reach outside the configuration folder).
std::optional<std::filesystem::path> SettingsFilePath(const std::string& app);

}  // namespace tarv
