// The registry and the settings store go to the back ends chosen at
// start-up: the password's calls reach whichever is installed.
#include "password/read_reg_text.h"
#include "password/stored_password.h"
#include "platform/store/registry.h"
#include "platform/store/settings_store.h"
#include "tests/support/scoped_config_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace tarv {
namespace {

// One key, "Control Panel\Desktop" of the current user, whose values are
// DWORD 1.
class OneKeyRegistry final : public RegistryBackEnd {
public:
    LONG openKey(HKEY parent, const char* subKey, REGSAM, HKEY* result) override {
        *result = 0;
        if (parent != HKEY_CURRENT_USER || std::string(subKey) != "Control Panel\\Desktop")
            return ERROR_FILE_NOT_FOUND;
        *result = ++opened;
        return ERROR_SUCCESS;
    }
    LONG queryValue(HKEY, const char*, const DWORD*, DWORD* type, BYTE* data, DWORD* size) override {
        const BYTE one[4] = {1, 0, 0, 0};
        *type = REG_DWORD;
        std::memcpy(data, one, sizeof one);
        *size = sizeof one;
        return ERROR_SUCCESS;
    }
    LONG closeKey(HKEY) override {
        ++closed;
        return ERROR_SUCCESS;
    }
    HKEY opened = 0;
    int closed = 0;
};

class MemorySettings final : public SettingsBackEnd {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue) override {
        const auto found = values.find(app + '/' + section + '/' + key);
        return found == values.end() ? defaultValue : found->second;
    }
    bool save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override {
        values[app + '/' + section + '/' + key] = value;
        return true;
    }
    std::map<std::string, std::string> values;
};

TEST(StoreBackEnds, TheInstalledOnesServeAndTheFilesComeBack) {
    test::ScopedConfigDir config;  // files of the test's own, with nothing in them
    OneKeyRegistry registry;
    MemorySettings settings;
    installRegistry(&registry);
    installSettingsStore(&settings);

    EXPECT_EQ(ReadRegText(HKEY_CURRENT_USER, "Control Panel\\Desktop", "ScreenSaveUsePassword"), "001");
    EXPECT_EQ(registry.closed, 1);
    EXPECT_TRUE(writeStoredPassword("Ab3$x"));
    EXPECT_EQ(settings.values.at("Tavuni/Tarv Screen Saver/Katalaluan"), "Ab3$x");
    EXPECT_EQ(readStoredPassword(), "Ab3$x");
    EXPECT_FALSE(settingsFilePath("Tavuni") && std::filesystem::exists(*settingsFilePath("Tavuni")))
        << "the files were written";

    installRegistry(nullptr);
    installSettingsStore(nullptr);
    EXPECT_EQ(ReadRegText(HKEY_CURRENT_USER, "Control Panel\\Desktop", "ScreenSaveUsePassword"), "");
    EXPECT_EQ(readStoredPassword(), "");
}

}  // namespace
}  // namespace tarv
