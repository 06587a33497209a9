#include "password/stored_password.h"

#include "password/data_files.h"
#include "platform/store/registry.h"
#include "platform/store/settings_store.h"
#include "tests/support/case_name.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scoped_config_dir.h"
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarv {
namespace {

constexpr const char* app = "Tavuni";
constexpr const char* section = "Tarv Screen Saver";

class StoredPasswordTest : public ::testing::Test {
protected:
    std::filesystem::path IniFile() const { return config_.path() / "Tavuni.ini"; }
    test::ScopedConfigDir config_;
};

TEST_F(StoredPasswordTest, TheUsersFilesLieInTheConfigurationFolder) {
    useTheUsersDataFiles();  // from XDG_CONFIG_HOME, the test's folder
    EXPECT_EQ(registryFilePath(), config_.path() / "tarv" / "registry.reg");
    EXPECT_EQ(settingsFilePath(app), IniFile());
}

TEST_F(StoredPasswordTest, StoredPasswordLivesInTavuniIni) {
    EXPECT_EQ(readStoredPassword(), "");
    ASSERT_TRUE(writeStoredPassword("Ab3$x"));
    EXPECT_EQ(readStoredPassword(), "Ab3$x");
    EXPECT_EQ(GetSetting(app, section, "Katalaluan", ""), "Ab3$x");
    ASSERT_TRUE(writeStoredPassword(""));
    EXPECT_EQ(readStoredPassword(), "");
}

struct UnfitSettingsFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* told;
};

void PrintTo(const UnfitSettingsFile& c, std::ostream* os) { *os << c.name; }

class SettingsUnfitFiles : public StoredPasswordTest,
                           public ::testing::WithParamInterface<UnfitSettingsFile> {};

TEST_P(SettingsUnfitFiles, ReadAsTheDefaultAndAreToldOnce) {
    GetParam().make(IniFile());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readStoredPassword(), "");
    EXPECT_EQ(readStoredPassword(), "");
    const std::vector<std::string> reports = test::Lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(IniFile().string()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(GetParam().told), std::string::npos) << reports[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsUnfitFiles,
    ::testing::Values(
        UnfitSettingsFile{"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                          "FIFO"},
        UnfitSettingsFile{"Directory", [](const auto& file) { std::filesystem::create_directory(file); },
                          "directory"},
        UnfitSettingsFile{"LinkToDevZero",
                          [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
                          "character device"}),
    test::caseName);

TEST_F(StoredPasswordTest, AFifoInPlaceOfTheFileIsNotWrittenAndWaitsForNothing) {
    ASSERT_EQ(::mkfifo(IniFile().c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(writeStoredPassword("Ab3$x"));
    const std::vector<std::string> reports = test::Lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("FIFO"), std::string::npos) << reports[0];
}

TEST_F(StoredPasswordTest, AFileItsOwnerMayNotReadIsTold) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    test::writeFile(IniFile(), "[Tarv Screen Saver]\nKatalaluan=abc\n");
    ASSERT_EQ(::chmod(IniFile().c_str(), 0), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readStoredPassword(), "");
    const std::vector<std::string> reports = test::Lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Permission denied"), std::string::npos) << reports[0];
}

struct WriteFailure {
    const char* name;
    // Sets up the obstacle in the configuration folder; what it returns
    // lives while the write is tried.
    std::function<std::shared_ptr<void>(const std::filesystem::path& folder)> obstruct;
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.name; }

class FailedWrite : public test::ConfigDirCaseTest<WriteFailure> {};

TEST_P(FailedWrite, IsReportedAndKeepsTheOldFile) {
    const std::filesystem::path folder = config_.path();
    const std::filesystem::path file = folder / "Tavuni.ini";
    ASSERT_TRUE(writeStoredPassword("old"));
    const std::string before = test::readFile(file);
    {
        const auto obstacle = GetParam().obstruct(folder);
        if (!obstacle) GTEST_SKIP() << "the obstacle cannot be built here";
        EXPECT_FALSE(writeStoredPassword("new"));
    }
    if (std::filesystem::is_regular_file(file)) {
        EXPECT_EQ(test::readFile(file), before);
        EXPECT_EQ(readStoredPassword(), "old");
        // Nor does the refused value come back with the next write.
        ASSERT_TRUE(SaveSetting(app, "Other", "Key", "value"));
        EXPECT_EQ(readStoredPassword(), "old");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedWrite,
    ::testing::Values(
        WriteFailure{"DiskFull",
                     [](const std::filesystem::path&) { return std::make_shared<test::FileSizeLimit>(4); }},
        WriteFailure{"AFolderWhereTheFileBelongs",
                     [](const std::filesystem::path& folder) -> std::shared_ptr<void> {
                         std::filesystem::remove(folder / "Tavuni.ini");
                         std::filesystem::create_directory(folder / "Tavuni.ini");
                         return std::make_shared<int>(0);
                     }},
        WriteFailure{"FolderNotWritable",
                     [](const std::filesystem::path& folder) -> std::shared_ptr<void> {
                         // The superuser writes anywhere.
                         if (::geteuid() == 0) return nullptr;
                         std::filesystem::permissions(
                             folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
                         return std::shared_ptr<void>(nullptr, [folder](void*) {
                             std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
                         });
                     }}),
    test::caseName);

}  // namespace
}  // namespace tarv
