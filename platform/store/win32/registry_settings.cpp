#include "platform/store/file_problem.h"
#include "platform/store/registry.h"
#include "platform/store/settings_store.h"
#include "platform/store/standard_stores.h"
#include "platform/store/win32/native_registry.h"

#include <optional>

// The settings store of the Windows build: each application's section is
// the key HKEY_CURRENT_USER\Software\<app>\<section> of the user's own
// registry, where Windows programs keep per-user settings under their
// maker's and product's names, and each setting a string value in it. The
// user's hive is the user's alone, as the Linux build's owner-only file is.

namespace tarv {

namespace {

constexpr const char* settingsRoot = "Software";

// The key of a section; none for a name that is empty or would reach into
// another key.
std::optional<std::string> sectionKey(const std::string& app, const std::string& section) {
    const auto plain = [](const std::string& name) {
        return !name.empty() && name.find_first_of(std::string("\\\0", 2)) == std::string::npos;
    };
    if (!plain(app) || !plain(section)) return std::nullopt;
    return std::string(settingsRoot) + '\\' + app + '\\' + section;
}

void reportOnce(const std::string& key, const std::string& setting, const std::string& problem) {
    reportFileProblemOnce("HKEY_CURRENT_USER\\" + key, 0, setting + ": " + problem);
}

class RegistrySettings final : public SettingsBackEnd {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& setting,
                    const std::string& defaultValue) override {
        const auto key = sectionKey(app, section);
        if (!key || setting.empty()) return defaultValue;
        win32::NativeKey opened = nullptr;
        LONG status = win32::openNativeKey(win32::nativeRoot(HKEY_CURRENT_USER), *key, KEY_READ, &opened);
        if (status == ERROR_FILE_NOT_FOUND) return defaultValue;
        if (status != ERROR_SUCCESS) {
            reportOnce(*key, setting, win32::systemErrorText(status));
            return defaultValue;
        }
        DWORD type = REG_NONE;
        std::vector<std::uint8_t> data;
        status = win32::readNativeValue(opened, setting, type, data);
        win32::closeNativeKey(opened);
        if (status == ERROR_FILE_NOT_FOUND) return defaultValue;
        if (status != ERROR_SUCCESS) {
            reportOnce(*key, setting, win32::systemErrorText(status));
            return defaultValue;
        }
        if (type != REG_SZ) {
            reportOnce(*key, setting, "not a string value (type " + std::to_string(type) + ")");
            return defaultValue;
        }
        // The text ends at its first NUL, as every reader of a string value
        // takes it.
        const std::string text(data.begin(), data.end());
        return text.substr(0, text.find('\0'));
    }

    bool save(const std::string& app, const std::string& section, const std::string& setting,
              const std::string& value) override {
        const auto key = sectionKey(app, section);
        if (!key || setting.empty()) return false;
        win32::NativeKey created = nullptr;
        LONG status = win32::createNativeKey(win32::nativeRoot(HKEY_CURRENT_USER), *key, &created);
        if (status == ERROR_SUCCESS) {
            status = win32::writeNativeString(created, setting, value);
            win32::closeNativeKey(created);
        }
        if (status == ERROR_SUCCESS) return true;
        reportOnce(*key, setting, "cannot be stored: " + win32::systemErrorText(status));
        return false;
    }
};

}  // namespace

SettingsBackEnd& standardSettings() {
    static RegistrySettings settings;
    return settings;
}

}  // namespace tarv
