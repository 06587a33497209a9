#include "platform/store/settings_store.h"

#include "password/stored_password.h"
#include "tests/support/scoped_config_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace tarv {
namespace {

constexpr const char* kApp = "Tavuni";
constexpr const char* kSection = "Tarv Screen Saver";

struct FileState {
    unsigned mode;
    ino_t inode;
};

FileState StateOf(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return {static_cast<unsigned>(st.st_mode & 07777), st.st_ino};
}

std::string EveryPrintableCharacter() {
    std::string text;
    for (char c = 32; c <= 126; ++c) text += c;
    return "@" + text + " ünï ";  // QSettings treats a leading @ specially
}

class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path IniFile() const { return config_.Path() / "Tavuni.ini"; }
    test::ScopedConfigDir config_;
};

TEST_F(SettingsStoreTest, RoundTripInAnOwnerOnlyFile) {
    ASSERT_TRUE(SaveSetting(kApp, kSection, "Katalaluan", EveryPrintableCharacter()));
    ASSERT_TRUE(SaveSetting(kApp, "Other", "Katalaluan", "second"));
    EXPECT_EQ(GetSetting(kApp, kSection, "Katalaluan", "none"), EveryPrintableCharacter());
    EXPECT_EQ(GetSetting(kApp, "Other", "Katalaluan", "none"), "second");
    EXPECT_EQ(GetSetting(kApp, kSection, "Missing", "none"), "none");
    EXPECT_EQ(StateOf(IniFile()).mode, 0600u);
    // QSettings writes the space of the section name as %20.
    EXPECT_NE(test::ReadFile(IniFile()).find("[Tarv%20Screen%20Saver]"), std::string::npos);
}

TEST_F(SettingsStoreTest, ReplacesAWiderFileWithAnOwnerOnlyOne) {
    test::WriteFile(IniFile(), "[Tarv Screen Saver]\nKeep=kept\n");
    ASSERT_EQ(::chmod(IniFile().c_str(), 0644), 0);
    const FileState before = StateOf(IniFile());
    EXPECT_EQ(GetSetting(kApp, kSection, "Keep", ""), "kept");  // written by hand, with spaces

    ASSERT_TRUE(SaveSetting(kApp, kSection, "Katalaluan", "new"));
    const FileState after = StateOf(IniFile());
    EXPECT_EQ(after.mode, 0600u);
    EXPECT_NE(after.inode, before.inode);  // replaced, not rewritten in place
    EXPECT_EQ(GetSetting(kApp, kSection, "Keep", ""), "kept");
    EXPECT_EQ(GetSetting(kApp, kSection, "Katalaluan", ""), "new");
}

TEST_F(SettingsStoreTest, MissingFileReadsAsDefaultAndStaysMissing) {
    EXPECT_EQ(GetSetting(kApp, kSection, "Katalaluan", "dflt"), "dflt");
    EXPECT_FALSE(std::filesystem::exists(IniFile()));
}

TEST_F(SettingsStoreTest, AppNameCannotLeaveTheConfigFolder) {
    EXPECT_FALSE(SaveSetting("../Tavuni", kSection, "Katalaluan", "x"));
    EXPECT_FALSE(SaveSetting("a/b", kSection, "Katalaluan", "x"));
    EXPECT_FALSE(std::filesystem::exists(config_.Path().parent_path() / "Tavuni.ini"));
}

TEST_F(SettingsStoreTest, StoredPasswordLivesInTavuniIni) {
    EXPECT_EQ(ReadStoredPassword(), "");
    ASSERT_TRUE(WriteStoredPassword("Ab3$x"));
    EXPECT_EQ(ReadStoredPassword(), "Ab3$x");
    EXPECT_EQ(GetSetting(kApp, kSection, "Katalaluan", ""), "Ab3$x");
    ASSERT_TRUE(WriteStoredPassword(""));
    EXPECT_EQ(ReadStoredPassword(), "");
}

}  // namespace
}  // namespace tarv
