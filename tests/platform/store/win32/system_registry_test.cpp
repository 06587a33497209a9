// The registry calls and the settings store of the Windows build, over the
// system's own registry: each case writes into a key of its own through
// the system's calls and reads it back through the program's.
#include "password/read_reg_text.h"
#include "platform/store/registry.h"
#include "platform/store/settings_store.h"
#include "tests/platform/store/win32/registry_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarv {
namespace {

class SystemRegistryTest : public ::testing::Test {
protected:
    test::ScratchRegistryKey scratch{"tarv-registry-test"};
};

// The flag as the saver reads it, from each form a host may store it in.
TEST_F(SystemRegistryTest, ReadRegTextReadsWhatTheSystemStores) {
    struct Case {
        const char* what;
        void (*store)(test::ScratchRegistryKey&);
        std::string expected;
    };
    const Case cases[] = {
        {"DWORD 1", [](test::ScratchRegistryKey& k) { k.setDword("Desktop", "Flag", 1); }, "001"},
        {"DWORD 0", [](test::ScratchRegistryKey& k) { k.setDword("Desktop", "Flag", 0); }, "000"},
        {"string 1", [](test::ScratchRegistryKey& k) { k.setString("Desktop", "Flag", L"1"); }, "1"},
        {"string 0", [](test::ScratchRegistryKey& k) { k.setString("Desktop", "Flag", L"0"); }, "0"},
        {"text beyond ASCII", [](test::ScratchRegistryKey& k) { k.setString("Desktop", "Flag", L"\u00df\u20ac"); },
         "\xc3\x9f\xe2\x82\xac"},
        {"no data", [](test::ScratchRegistryKey& k) { k.setBytes("Desktop", "Flag", REG_BINARY, {}); }, ""},
        {"more than 255 bytes",
         [](test::ScratchRegistryKey& k) { k.setString("Desktop", "Flag", std::wstring(255, L'1')); }, ""},
        {"just 255 bytes",
         [](test::ScratchRegistryKey& k) { k.setString("Desktop", "Flag", std::wstring(254, L'1')); },
         std::string(254, '1')},
        {"another value only", [](test::ScratchRegistryKey& k) { k.setDword("Desktop", "Other", 1); }, ""},
    };
    for (const Case& c : cases) {
        test::ScratchRegistryKey key{"tarv-registry-test-case"};
        c.store(key);
        EXPECT_EQ(ReadRegText(HKEY_CURRENT_USER, key.path() + "\\Desktop", "Flag"), c.expected) << c.what;
    }
    EXPECT_EQ(ReadRegText(HKEY_CURRENT_USER, scratch.path() + "\\Missing", "Flag"), "") << "a missing key";
}

TEST_F(SystemRegistryTest, KeysOpenForReadingOnlyUnderHandlesOfTheirOwn) {
    scratch.setString("Desktop", "Name", L"\u00df");
    HKEY key = -7;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (scratch.path() + "\\Desktop").c_str(), 0, 0xF003F, &key),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, 0);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, scratch.path().c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_GT(key, 0) << "a handle of the program's, never a predefined root";

    // An opened key as the parent, and a UTF-8 size for UTF-16 text.
    HKEY desktop = 0;
    ASSERT_EQ(RegOpenKeyExA(key, "desktop", 0, KEY_READ, &desktop), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 2;
    BYTE data[8] = {0x55, 0x55, 0x55};
    EXPECT_EQ(RegQueryValueExA(desktop, "Name", nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u) << "two bytes of UTF-8 and the NUL";
    EXPECT_EQ(data[0], 0x55) << "the buffer is left as it was";
    size = sizeof data;
    ASSERT_EQ(RegQueryValueExA(desktop, "NAME", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), std::string("\xc3\x9f\0", 3));
    DWORD reserved = 0;
    EXPECT_EQ(RegQueryValueExA(desktop, "Name", &reserved, &type, data, &size), ERROR_INVALID_PARAMETER);

    // The handle of an opened key is no root for the flag's reader.
    EXPECT_EQ(ReadRegText(key, "Desktop", "Name"), "");
    EXPECT_EQ(RegCloseKey(desktop), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(desktop), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(desktop, "Name", nullptr, &type, data, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(SystemRegistryTest, SettingsAreStringValuesOfTheSectionsKey) {
    const std::string app = scratch.name();
    EXPECT_EQ(GetSetting(app, "Tarv Screen Saver", "Katalaluan", "none"), "none") << "no key yet";
    ASSERT_TRUE(SaveSetting(app, "Tarv Screen Saver", "Katalaluan", "Ab3$x"));
    EXPECT_EQ(scratch.string("Tarv Screen Saver", "Katalaluan"), L"Ab3$x");
    EXPECT_EQ(GetSetting(app, "tarv screen saver", "KATALALUAN", ""), "Ab3$x") << "names in any letter case";
    EXPECT_EQ(GetSetting(app, "Tarv Screen Saver", "Other", "none"), "none");

    ASSERT_TRUE(SaveSetting(app, "Tarv Screen Saver", "Katalaluan", ""));
    EXPECT_EQ(GetSetting(app, "Tarv Screen Saver", "Katalaluan", "none"), "") << "an empty text is kept";

    const std::string text = "P\xc3\xa4sswort \xe2\x9c\x93";
    ASSERT_TRUE(SaveSetting(app, "Tarv Screen Saver", "Katalaluan", text));
    EXPECT_EQ(scratch.string("Tarv Screen Saver", "Katalaluan"), L"P\u00e4sswort \u2713");
    EXPECT_EQ(GetSetting(app, "Tarv Screen Saver", "Katalaluan", ""), text);

    scratch.setDword("Tarv Screen Saver", "Katalaluan", 7);
    EXPECT_EQ(GetSetting(app, "Tarv Screen Saver", "Katalaluan", "none"), "none") << "not a text";
}

TEST_F(SystemRegistryTest, NamesThatWouldReachIntoAnotherKeyStoreNothing) {
    const std::string app = scratch.name();
    for (const auto& [where, section] : std::vector<std::pair<std::string, std::string>>{
             {app + "\\Other", "Tarv Screen Saver"}, {app, "Tarv\\Screen Saver"}, {"", "Section"}, {app, ""}}) {
        EXPECT_FALSE(SaveSetting(where, section, "Katalaluan", "x")) << where << " / " << section;
        EXPECT_EQ(GetSetting(where, section, "Katalaluan", "none"), "none") << where << " / " << section;
    }
    EXPECT_FALSE(SaveSetting(app, "Tarv Screen Saver", "", "x"));
    EXPECT_FALSE(scratch.string("Other", "Katalaluan"));
}

}  // namespace
}  // namespace tarv
