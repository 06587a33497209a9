#pragma once

// The per-user settings store: one INI file per application, <app>.ini, in
// a folder that the program names (setSettingsFolder), with the section as
// its group. Texts are UTF-8.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tarv {

// A settings file larger than this is not read at all.
inline constexpr std::size_t maxSettingsFileBytes = std::size_t{1} << 20;

// The value, or `defaultValue` when the file, section or key is missing.
// The file is read without blocking and only when it is a regular file of
// at most maxSettingsFileBytes; a file that exists but cannot be read or
// understood, or a value in a form other than text, gives `defaultValue`
// and is reported on standard error, each fault once.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue);

// Stores the value, replacing the file atomically; the file is readable by
// its owner only. False when nothing could be stored.
bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// Where the files live; until a folder is set the store holds nothing and
// takes nothing.
void setSettingsFolder(std::filesystem::path folder);
const std::filesystem::path& settingsFolder();

// The file of `app`; none without a folder, or for a name that is not a
// plain file name (it would reach outside the folder).
std::optional<std::filesystem::path> settingsFilePath(const std::string& app);

}  // namespace tarv
