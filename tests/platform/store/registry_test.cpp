#include "platform/store/registry.h"

#include "platform/store/reg_file.h"

#include "tests/support/case_name.h"
#include "tests/support/registry_values.h"
#include "tests/support/scoped_config_dir.h"
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tarv {
namespace {

constexpr const char* version5Header = "Windows Registry Editor Version 5.00\n";

using test::Bytes;
using test::readRegistryValue;

class RegistryTest : public ::testing::Test {
protected:
    test::ScopedConfigDir config_;
};

TEST_F(RegistryTest, TooSmallBufferFillsNothingAndTellsTheSize) {
    config_.writeRegistry(std::string(version5Header) +
                          "[HKCU\\Control Panel\\Desktop]\n\"Wallpaper\"=\"abcdef\"\n");
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key), ERROR_SUCCESS);
    std::array<BYTE, 6> buffer;
    buffer.fill(0xAA);
    DWORD size = buffer.size();
    DWORD type = REG_NONE;
    EXPECT_EQ(RegQueryValueExA(key, "Wallpaper", nullptr, &type, buffer.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);  // with its terminating NUL
    for (const BYTE b : buffer) EXPECT_EQ(b, 0xAA);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, NamesIgnoreLetterCase) {
    config_.writeRegistry(std::string(version5Header) +
                          "[hkey_current_user\\Control Panel\\Desktop]\n\"ScreenSaveUsePassword\"=\"1\"\n"
                          "[HKEY_CURRENT_USER\\Software\\Ünïcode]\n\"Ärger\"=dword:00000002\n");
    EXPECT_EQ(readRegistryValue("CONTROL PANEL\\desktop", "screensaveusepassword").data, Bytes({"1\0", 2}));
    EXPECT_EQ(readRegistryValue("software\\ÜNÏCODE", "äRGER").data, Bytes({"\2\0\0\0", 4}));
    EXPECT_EQ(readRegistryValue("Control Panel", "ScreenSaveUsePassword").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ReadsTheUtf16FileRegeditWrites) {
    const std::u16string text =
        u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n\"Greeting\"=\"Grüße\"\r\n";
    config_.writeRegistry({reinterpret_cast<const char*>(text.data()), text.size() * 2});
    const auto value = readRegistryValue("Control Panel\\Desktop", "Greeting");
    EXPECT_EQ(value.type, REG_SZ);
    EXPECT_EQ(value.data, Bytes({"Grüße\0", 8}));
}

TEST_F(RegistryTest, HandlesAreFreshAndCloseOnce) {
    config_.writeRegistry(std::string(version5Header) + "[HKEY_CURRENT_USER\\Control Panel]\n");
    HKEY first = 0;
    HKEY second = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel", 0, KEY_READ, &first), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(first), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel", 0, KEY_READ, &second), ERROR_SUCCESS);
    EXPECT_NE(first, second);
    EXPECT_EQ(RegCloseKey(first), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(first, "", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(second), ERROR_SUCCESS);

    HKEY refused = 123;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel", 0, 0xF003F, &refused),
              ERROR_ACCESS_DENIED);  // KEY_ALL_ACCESS: this registry is read-only
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Nowhere", 0, KEY_READ, &refused), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, MissingFileHoldsNoKeys) {
    HKEY key = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

struct ValueForm {
    const char* name;
    std::string file;  // after the header line and the key line
    DWORD type;
    std::vector<BYTE> data;
    const char* header = version5Header;
};

void PrintTo(const ValueForm& form, std::ostream* os) { *os << form.name; }

using RegistryValueForms = test::ConfigDirCaseTest<ValueForm>;

TEST_P(RegistryValueForms, ReadAsWritten) {
    const ValueForm& form = GetParam();
    config_.writeRegistry(std::string(form.header) + "[HKEY_CURRENT_USER\\Test]\n" + form.file);
    ::testing::internal::CaptureStderr();
    const auto value = readRegistryValue("Test", "V");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(value.status, ERROR_SUCCESS);
    EXPECT_EQ(value.type, form.type);
    EXPECT_EQ(value.data, form.data);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RegistryValueForms,
    ::testing::Values(
        ValueForm{"EscapedString", "\"V\"=\"a\\\"b\\\\c\"\n", REG_SZ, Bytes({"a\"b\\c\0", 6})},
        ValueForm{"Dword", "\"V\"=dword:0000012c\n", REG_DWORD, {0x2c, 0x01, 0, 0}},
        ValueForm{"Binary", "\"V\"=hex:01,02,ff\n", REG_BINARY, {1, 2, 0xff}},
        ValueForm{"ContinuedLines", "\"V\"=hex:01,02,\\\n  03\n", REG_BINARY, {1, 2, 3}},
        ValueForm{"EmptyBinary", "\"V\"=hex:\n", REG_BINARY, {}},
        ValueForm{"Utf16ExpandString", "\"V\"=hex(2):25,00,c4,00,00,00\n", REG_EXPAND_SZ, Bytes({"%Ä\0", 4})},
        ValueForm{"Qword", "\"V\"=hex(b):01,00,00,00,00,00,00,00\n", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}},
        ValueForm{"LaterLineWins", "\"V\"=\"old\"\n; note\n\"v\"=\"new\"\n", REG_SZ, Bytes({"new\0", 4})},
        ValueForm{"Regedit4HexIsAnsi", "\"V\"=hex(2):25,41,00\n", REG_EXPAND_SZ, Bytes({"%A\0", 3}),
                  "REGEDIT4\n"}),
    test::caseName);

TEST_F(RegistryTest, DefaultValueIsTheEmptyName) {
    config_.writeRegistry(std::string(version5Header) + "[HKEY_CURRENT_USER\\Test]\n@=\"plain\"\n");
    EXPECT_EQ(readRegistryValue("Test", "").data, Bytes({"plain\0", 6}));
    EXPECT_EQ(readRegistryValue("Test", nullptr).data, Bytes({"plain\0", 6}));
}

TEST_F(RegistryTest, MalformedLinesAreSkippedAndReportedOnce) {
    config_.writeRegistry(std::string(version5Header) +
                          "\"Orphan\"=\"1\"\n"  // 2: before any key
                          "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                          "\"Good\"=\"1\"\n"
                          "\"Broken\"=dword:12x\n"  // 5
                          "garbage\n"               // 6
                          "\"Unclosed=\"1\"\n"      // 7
                          "\"Later\"=dword:00000002\n"
                          "[HKEY_NOWHERE\\Desktop]\n"  // 9
                          "\"Lost\"=\"1\"\n"
                          "[HKEY_CURRENT_USER\\Open\n");  // 11
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readRegistryValue("Control Panel\\Desktop", "Good").data, Bytes({"1\0", 2}));
    EXPECT_EQ(readRegistryValue("Control Panel\\Desktop", "Later").data, Bytes({"\2\0\0\0", 4}));
    EXPECT_EQ(readRegistryValue("Control Panel\\Desktop", "Broken").status, ERROR_FILE_NOT_FOUND);
    const std::vector<std::string> reports = test::Lines(::testing::internal::GetCapturedStderr());

    const std::string file = registryFilePath().string();
    const std::vector<int> badLines = {2, 5, 6, 7, 9, 11};
    ASSERT_EQ(reports.size(), badLines.size());
    for (std::size_t i = 0; i < badLines.size(); ++i) {
        EXPECT_TRUE(reports[i].find(file + ':' + std::to_string(badLines[i]) + ": ") != std::string::npos)
            << reports[i];
    }
}

TEST_F(RegistryTest, FileWithoutHeaderGivesNoKeys) {
    config_.writeRegistry("[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"Good\"=\"1\"\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readRegistryValue("Control Panel\\Desktop", "Good").status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(test::Lines(::testing::internal::GetCapturedStderr()).size(), 1u);
}

TEST_F(RegistryTest, RemovedKeyTakesTheKeysBelowItAlong) {
    config_.writeRegistry(std::string(version5Header) +
                          "[HKCU\\A\\B\\C]\n\"V\"=\"1\"\n[HKCU\\A\\Bx]\n\"V\"=\"2\"\n[-HKCU\\a\\b]\n");
    EXPECT_EQ(readRegistryValue("A\\B\\C", "V").status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(readRegistryValue("A\\B", "V").status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(readRegistryValue("A\\Bx", "V").data, Bytes({"2\0", 2}));
}

// Files that are not what a registry file should be: none of them may stop
// or stall the reader, and each is told in one line.
struct UnfitFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* told;  // part of the one line on standard error
};

void PrintTo(const UnfitFile& c, std::ostream* os) { *os << c.name; }

using RegistryUnfitFiles = test::ConfigDirCaseTest<UnfitFile>;

TEST_P(RegistryUnfitFiles, HoldNoKeysAndAreToldInOneLine) {
    std::filesystem::create_directories(registryFilePath().parent_path());
    GetParam().make(registryFilePath());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readRegistryValue("Control Panel\\Desktop", "ScreenSaveUsePassword").status,
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(readRegistryValue("Control Panel\\Desktop", "ScreenSaveUsePassword").status,
              ERROR_FILE_NOT_FOUND);
    const std::vector<std::string> reports = test::Lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(registryFilePath().string()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(GetParam().told), std::string::npos) << reports[0];
}

const std::string protectedFile = std::string(version5Header) +
                                  "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                                  "\"ScreenSaveUsePassword\"=\"1\"\n";

INSTANTIATE_TEST_SUITE_P(
    Files, RegistryUnfitFiles,
    ::testing::Values(
        UnfitFile{"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "FIFO"},
        UnfitFile{"LinkToDevZero",
                  [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
                  "character device"},
        UnfitFile{"Directory", [](const auto& file) { std::filesystem::create_directory(file); },
                  "directory"},
        UnfitFile{"Oversized",
                  [](const auto& file) {
                      test::writeFile(file, protectedFile + std::string(maxRegFileBytes, ';') + "\n");
                  },
                  "larger than"},
        UnfitFile{"NotUtf8Header", [](const auto& file) { test::writeFile(file, "\xff\xfe\x00garbage\n"); },
                  "not a registry file"}),
    test::caseName);

// Keys and names beyond the registry's own limits: the line goes, the rest
// of the file stays.
struct OverLimit {
    const char* name;
    std::string line;
    const char* told;
    bool keyLine = true;  // the values below a skipped key line belong nowhere
};

void PrintTo(const OverLimit& c, std::ostream* os) { *os << c.name; }

using RegistryLimits = test::ConfigDirCaseTest<OverLimit>;

std::string keyPath(std::size_t depth, const std::string& name = "k") {
    std::string path = "[HKEY_CURRENT_USER";
    for (std::size_t i = 0; i < depth; ++i) path += "\\" + name;
    return path + "]";
}

TEST_P(RegistryLimits, SkipOnlyTheirLine) {
    config_.writeRegistry(std::string(version5Header) + "[HKCU\\Control Panel\\Desktop]\n\"Good\"=\"1\"\n" +
                          GetParam().line + "\n\"Orphan\"=\"2\"\n[HKCU\\After]\n\"Later\"=\"3\"\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readRegistryValue("Control Panel\\Desktop", "Good").data, Bytes({"1\0", 2}));
    EXPECT_EQ(readRegistryValue("After", "Later").data, Bytes({"3\0", 2}));
    EXPECT_EQ(readRegistryValue("Control Panel\\Desktop", "Orphan").status == ERROR_SUCCESS,
              !GetParam().keyLine);
    const std::vector<std::string> reports = test::Lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(registryFilePath().string() + ":4: "), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(GetParam().told), std::string::npos) << reports[0];
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RegistryLimits,
    ::testing::Values(OverLimit{"DeepKeyPath", keyPath(100000), "deeper than 512"},
                      OverLimit{"JustTooDeep", keyPath(maxKeyDepth + 1), "deeper than 512"},
                      OverLimit{"LongKeyName", keyPath(2, std::string(maxKeyNameChars + 1, 'n')),
                                "longer than 255"},
                      OverLimit{"LongValueName", "\"" + std::string(maxValueNameChars + 1, 'v') + "\"=\"x\"",
                                "longer than 16383", false}),
    test::caseName);

TEST_F(RegistryTest, KeysAtTheLimitsAreRead) {
    const std::string name(maxKeyNameChars, 'n');
    std::string path = name;
    for (std::size_t i = 1; i < maxKeyDepth; ++i) path += "\\k";
    config_.writeRegistry(std::string(version5Header) + "[HKCU\\" + path + "]\n\"V\"=\"deep\"\n");
    EXPECT_EQ(readRegistryValue(path.c_str(), "V").data, Bytes({"deep\0", 5}));
}

TEST_F(RegistryTest, ManyBadLinesAreToldFirstTenThenCounted) {
    std::string file = version5Header;
    for (int i = 0; i < 1000; ++i) file += "garbage\n";
    config_.writeRegistry(file);
    ::testing::internal::CaptureStderr();
    readRegistryValue("Control Panel\\Desktop", "Good");
    const std::vector<std::string> reports = test::Lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(reports.size(), maxKeptProblems + 1);
    EXPECT_NE(reports.back().find("990 more lines skipped"), std::string::npos) << reports.back();
}

}  // namespace
}  // namespace tarv
