#pragma once

// The per-user settings store, over the back end chosen at start-up. On
// Linux it keeps one INI file per application, <app>.ini, in a folder that
// the program names (setSettingsFolder), with the section as its group. On
// Windows each section is a key of the user's registry,
// HKEY_CURRENT_USER\Software\<app>\<section>, and each setting a string
// value there. Texts are UTF-8.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tarv {

// A settings file larger than this is not read at all.
inline constexpr std::size_t maxSettingsFileBytes = std::size_t{1} << 20;

// The value, or `defaultValue` when the file (or key), section or setting
// is missing. The file is read without blocking and only when it is a
// regular file of at most maxSettingsFileBytes; a file that exists but
// cannot be read or understood, or a value in a form other than text,
// gives `defaultValue` and is reported on standard error, each fault once.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue);

// Stores the value, replacing the file atomically; the file is readable by
// its owner only (the registry key is the user's own). False when nothing
// could be stored.
bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// Where GetSetting and SaveSetting keep their values, chosen at start-up:
// files on Linux, per-user registry keys on Windows.
class SettingsBackEnd {
public:
    virtual ~SettingsBackEnd() = default;
    virtual std::string get(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultValue) = 0;
    virtual bool save(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
};

// The store is this back end from now on; null goes back to the build's
// own (the files, the registry).
void installSettingsStore(SettingsBackEnd* backEnd);

// Linux only: where the files live, which the store uses from now on; until a folder
// is set the store holds nothing and takes nothing.
void setSettingsFolder(std::filesystem::path folder);
const std::filesystem::path& settingsFolder();

// The file of `app`; none without a folder, or for a name that is not a
// plain file name (it would reach outside the folder).
std::optional<std::filesystem::path> settingsFilePath(const std::string& app);

}  // namespace tarv
