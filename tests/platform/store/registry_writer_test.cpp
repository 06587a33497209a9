// The registry's writing calls: what they write reads back as written, and
// the file keeps everything else byte for byte.
#include "platform/store/registry_writer.h"

#include "tests/support/registry_values.h"
#include "tests/support/scoped_config_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

namespace tarv {
namespace {

constexpr const char* desktop = "Control Panel\\Desktop";

using test::Bytes;
using test::readRegistryValue;

// Creates (or opens) the key and sets one value in it.
LONG writeValue(const char* subkey, const char* name, DWORD type, const std::vector<BYTE>& data) {
    HKEY key = 0;
    const LONG created = RegCreateKeyExA(HKEY_CURRENT_USER, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_WRITE, nullptr, &key, nullptr);
    if (created != ERROR_SUCCESS) return created;
    const LONG set = RegSetValueExA(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    return set;
}

struct WrittenValue {
    const char* label;
    const char* name;
    DWORD type;
    std::vector<BYTE> data;
};

struct ValueInFile {
    WrittenValue value;
    const char* header;  // the file the value is written into
};

void PrintTo(const ValueInFile& c, std::ostream* os) { *os << c.value.label << " in " << c.header; }

using WrittenValues = test::ConfigDirCaseTest<ValueInFile>;

TEST_P(WrittenValues, ReadBackAsWrittenAndAgainAfterAnotherWrite) {
    const auto& [value, header] = GetParam();
    if (*header != '\0')
        config_.writeRegistry(std::string(header) + "[HKEY_CURRENT_USER\\Other]\n\"A\"=\"b\"\n");
    ASSERT_EQ(writeValue("Test\\Key", value.name, value.type, value.data), ERROR_SUCCESS)
        << lastRegistryWriteError();
    ::testing::internal::CaptureStderr();
    auto read = readRegistryValue("Test\\Key", value.name);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // the reader understands every line
    EXPECT_EQ(read.status, ERROR_SUCCESS);
    EXPECT_EQ(read.type, value.type);
    EXPECT_EQ(read.data, value.data);

    // Replacing it with data of the same size, at once, is noticed as well.
    std::vector<BYTE> other = value.data;
    for (BYTE& b : other) b = b == 'x' ? 'y' : 'x';
    if (!other.empty() && value.type != REG_BINARY && value.type != REG_QWORD && value.type != REG_DWORD) {
        other.back() = 0;
    }
    ASSERT_EQ(writeValue("Test\\Key", value.name, value.type, other), ERROR_SUCCESS);
    read = readRegistryValue("Test\\Key", value.name);
    EXPECT_EQ(read.data, other);
    if (*header != '\0') {
        EXPECT_EQ(readRegistryValue("Other", "A").data, Bytes({"b\0", 2}));
    }
}

const std::vector<WrittenValue> values = {
    {"Flag", "ScreenSaveActive", REG_SZ, Bytes({"1\0", 2})},
    {"EmptyString", "S", REG_SZ, Bytes({"\0", 1})},
    {"QuotesAndBackslashes", "Odd \"name\" \\", REG_SZ, Bytes({"a\"b\\c\0", 6})},
    {"StringWithLineBreak", "S", REG_SZ, Bytes({"one\r\ntwo\0", 9})},
    {"StringWithoutNul", "S", REG_SZ, Bytes("abc")},
    {"NonAscii", "Grüße", REG_SZ, Bytes({"Ärger\0", 7})},
    {"Dword", "ScreenSaveTimeOut", REG_DWORD, {0x2c, 0x01, 0, 0}},
    {"ShortDword", "D", REG_DWORD, {1, 2}},
    {"Binary", "B", REG_BINARY, {0, 1, 0xfe, 0xff}},
    {"EmptyBinary", "B", REG_BINARY, {}},
    {"ExpandString", "E", REG_EXPAND_SZ, Bytes({"%HOME%\\ä\0", 10})},
    {"MultiString", "M", REG_MULTI_SZ, Bytes({"a\0b\0\0", 5})},
    {"Qword", "Q", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"DefaultValue", "", REG_SZ, Bytes({"plain\0", 6})},
};

std::vector<ValueInFile> valueCases() {
    std::vector<ValueInFile> cases;
    for (const char* header : {"", "Windows Registry Editor Version 5.00\n\n", "REGEDIT4\r\n\r\n"}) {
        for (const auto& value : values) cases.push_back({value, header});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, WrittenValues, ::testing::ValuesIn(valueCases()), [](const auto& info) {
    const char* header = info.param.header;
    const std::string file = *header == '\0' ? "NewFile" : *header == 'R' ? "Regedit4" : "Version5";
    return std::string(info.param.value.label) + "In" + file;
});

class RegistryWriterTest : public ::testing::Test {
protected:
    std::string File() const { return test::readFile(registryFilePath()); }
    test::ScopedConfigDir config_;
};

TEST_F(RegistryWriterTest, KeepsEveryOtherLineByteForByte) {
    const std::string before =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; the user's own note\r\n"
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
        "\"Wallpaper\"  =  \"C:\\\\a.bmp\"\r\n"
        "\"screensavetimeout\"=\"600\"\r\n"
        "\"Blob\"=hex:01,02,\\\r\n"
        "   03\r\n"
        "garbage the reader skips\r\n"
        "\r\n"
        "[HKCU\\Software\\Other]\r\n"
        "\"ScreenSaveTimeOut\"=\"1\"\r\n";
    config_.writeRegistry(before);

    ASSERT_EQ(writeValue(desktop, "ScreenSaveTimeOut", REG_SZ, Bytes({"120\0", 4})), ERROR_SUCCESS);
    ASSERT_EQ(writeValue(desktop, "ScreenSaveUsePassword", REG_SZ, Bytes({"1\0", 2})), ERROR_SUCCESS);
    EXPECT_EQ(File(),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n"
              "; the user's own note\r\n"
              "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
              "\"Wallpaper\"  =  \"C:\\\\a.bmp\"\r\n"
              "\"ScreenSaveTimeOut\"=\"120\"\r\n"
              "\"Blob\"=hex:01,02,\\\r\n"
              "   03\r\n"
              "garbage the reader skips\r\n"
              "\"ScreenSaveUsePassword\"=\"1\"\r\n"
              "\r\n"
              "[HKCU\\Software\\Other]\r\n"
              "\"ScreenSaveTimeOut\"=\"1\"\r\n");

    // Writing what the file already says leaves it untouched.
    const std::string after = File();
    ASSERT_EQ(writeValue(desktop, "ScreenSaveTimeOut", REG_SZ, Bytes({"120\0", 4})), ERROR_SUCCESS);
    EXPECT_EQ(File(), after);
}

TEST_F(RegistryWriterTest, KeepsTheUtf16FileRegeditWrites) {
    const std::u16string text =
        u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n\"Greeting\"=\"Grüße\"\r\n";
    config_.writeRegistry({reinterpret_cast<const char*>(text.data()), text.size() * 2});
    ASSERT_EQ(writeValue(desktop, "ScreenSaveActive", REG_SZ, Bytes({"0\0", 2})), ERROR_SUCCESS);
    const std::u16string expected = text + u"\"ScreenSaveActive\"=\"0\"\r\n";
    EXPECT_EQ(File(), std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2));
    EXPECT_EQ(readRegistryValue(desktop, "Greeting").data, Bytes({"Grüße\0", 8}));
}

TEST_F(RegistryWriterTest, AValueALaterLineRemovesGoesToTheEnd) {
    config_.writeRegistry(
        "REGEDIT4\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"Keep\"=\"1\"\n"
        "[-HKEY_CURRENT_USER\\Control Panel]\n");
    ASSERT_EQ(writeValue(desktop, "ScreenSaveActive", REG_SZ, Bytes({"1\0", 2})), ERROR_SUCCESS);
    EXPECT_EQ(File(),
              "REGEDIT4\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"Keep\"=\"1\"\n"
              "[-HKEY_CURRENT_USER\\Control Panel]\n\n"
              "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"ScreenSaveActive\"=\"1\"\n");
    EXPECT_EQ(readRegistryValue(desktop, "ScreenSaveActive").data, Bytes({"1\0", 2}));
}

TEST_F(RegistryWriterTest, NewFileIsOwnerOnlyWithTheHeader) {
    ASSERT_EQ(writeValue(desktop, "ScreenSaveActive", REG_SZ, Bytes({"1\0", 2})), ERROR_SUCCESS);
    EXPECT_EQ(File(),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"ScreenSaveActive\"=\"1\"\n");
    struct stat info {};
    ASSERT_EQ(::stat(registryFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::status(registryFilePath().parent_path()).permissions(),
              std::filesystem::perms::owner_all);
}

TEST_F(RegistryWriterTest, CreateKeyTellsNewFromExisting) {
    HKEY key = 0;
    DWORD disposition = 0;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, "A\\B", 0, nullptr, 0, KEY_WRITE, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    HKEY below = 0;
    ASSERT_EQ(RegCreateKeyExA(key, "C", 0, nullptr, 0, KEY_WRITE, nullptr, &below, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const BYTE one[] = {'1', 0};
    EXPECT_EQ(RegSetValueExA(below, "V", 0, REG_SZ, one, 2), ERROR_SUCCESS);
    EXPECT_EQ(readRegistryValue("a\\b\\c", "v").data, Bytes({"1\0", 2}));
    EXPECT_EQ(RegCloseKey(below), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(below, "V", 0, REG_SZ, one, 2), ERROR_INVALID_HANDLE);  // closed
    HKEY again = 0;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, "a\\B", 0, nullptr, 0, KEY_WRITE, nullptr, &again, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(again);
    RegCloseKey(key);
}

TEST_F(RegistryWriterTest, RefusesWhatItCannotWriteAndLeavesTheFile) {
    const BYTE one[] = {'1', 0};
    HKEY key = 7;
    EXPECT_EQ(
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "A\\\\B", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExA(12345, "A", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExA(12345, "V", 0, REG_SZ, one, 2), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(std::filesystem::exists(registryFilePath()));

    // A file that is not a registry file is the user's, not ours to replace.
    const std::string notes = "my notes\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n";
    config_.writeRegistry(notes);
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "V", 0, REG_SZ, one, 2), ERROR_INVALID_DATA);
    EXPECT_NE(lastRegistryWriteError().find("not a registry file"), std::string::npos);
    EXPECT_EQ(File(), notes);
}

// Only the old file or the new one in the folder, never a part or a stray.
void expectOnlyTheOldFile(const std::string& old) {
    EXPECT_EQ(test::readFile(registryFilePath()), old);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(registryFilePath().parent_path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "registry.reg");
    }
    EXPECT_EQ(files, 1);
}

TEST_F(RegistryWriterTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
    const std::string old =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
        "\"ScreenSaveTimeOut\"=\"600\"\n";
    config_.writeRegistry(old);
    // The file-size limit makes the write stop part-way through the new file.
    std::vector<BYTE> big(8192, 'x');
    big.push_back(0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const LONG status = RegSetValueExA(HKEY_CURRENT_USER, "Big", 0, REG_SZ, big.data(), big.size());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(status, ERROR_WRITE_FAULT);
    EXPECT_NE(lastRegistryWriteError().find("cannot write"), std::string::npos) << lastRegistryWriteError();
    expectOnlyTheOldFile(old);
    EXPECT_EQ(readRegistryValue(desktop, "ScreenSaveTimeOut").data, Bytes({"600\0", 4}));
}

TEST_F(RegistryWriterTest, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    const std::string old = "REGEDIT4\n";
    config_.writeRegistry(old);
    const auto folder = registryFilePath().parent_path();
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const BYTE one[] = {'1', 0};
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "V", 0, REG_SZ, one, 2), ERROR_WRITE_FAULT);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    expectOnlyTheOldFile(old);
}

}  // namespace
}  // namespace tarv
