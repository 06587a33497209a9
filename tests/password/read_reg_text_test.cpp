#include "password/read_reg_text.h"

#include "platform/store/registry.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_config_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace tarv {
namespace {

constexpr const char* desktop = "Control Panel\\Desktop";

std::string hexBytes(int count, const char* byte) {
    std::string hex;
    for (int i = 0; i < count; ++i) hex += std::string(i ? "," : "") + byte;
    return hex;
}

std::string registryText() {
    return "Windows Registry Editor Version 5.00\n"
           "\n"
           "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
           "\"ScreenSaveUsePassword\"=dword:00000001\n"
           "\"DwordZero\"=dword:00000000\n"
           "\"StringOne\"=\"1\"\n"
           "\"StringZero\"=\"0\"\n"
           "\"Fits\"=\"" +
           std::string(254, 'x') +
           "\"\n"
           "\"TooLong\"=hex:" +
           hexBytes(256, "31") +
           "\n"
           "\"NoBytes\"=hex:\n"
           // Every read of this file reports the next line, which shows whether
           // a call read the file at all.
           "not registry syntax\n";
}

enum class Root { CurrentUser, LocalMachine, Zero, MinusOne, PastLastRoot, OpenedKey };

struct ReadCase {
    const char* name;
    Root root;
    const char* subkey;
    const char* value;
    std::string expected;
    bool readsRegistry;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

using ReadRegTextCases = test::ConfigDirCaseTest<ReadCase>;

TEST_P(ReadRegTextCases, GivesTheValueAsTextAndClosesEveryKeyItOpened) {
    const ReadCase& c = GetParam();
    config_.writeRegistry(registryText());
    HKEY opened = 0;
    if (c.root == Root::OpenedKey) {
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel", 0, KEY_READ, &opened), ERROR_SUCCESS);
    }
    const std::int32_t root = c.root == Root::CurrentUser    ? HKEY_CURRENT_USER
                              : c.root == Root::LocalMachine ? HKEY_LOCAL_MACHINE
                              : c.root == Root::Zero         ? 0
                              : c.root == Root::MinusOne     ? -1
                              : c.root == Root::PastLastRoot ? HKEY_DYN_DATA + 1
                                                             : opened;
    // Handles are handed out in rising order, so the ones between these two
    // probes are those ReadRegText opened: all of them must be closed again.
    HKEY before = 0;
    HKEY after = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &before), ERROR_SUCCESS);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadRegText(root, c.subkey, c.value), c.expected);
    const std::string reports = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &after), ERROR_SUCCESS);
    for (HKEY h = before + 1; h < after; ++h) EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);
    RegCloseKey(before);
    RegCloseKey(after);
    if (opened != 0) RegCloseKey(opened);
    EXPECT_EQ(!reports.empty(), c.readsRegistry) << reports;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRegTextCases,
    ::testing::Values(
        ReadCase{"DwordOne", Root::CurrentUser, desktop, "ScreenSaveUsePassword", "001", true},
        ReadCase{"DwordZero", Root::CurrentUser, desktop, "DwordZero", "000", true},
        ReadCase{"StringOne", Root::CurrentUser, desktop, "StringOne", "1", true},
        ReadCase{"StringZero", Root::CurrentUser, desktop, "StringZero", "0", true},
        ReadCase{"Exactly255Bytes", Root::CurrentUser, desktop, "Fits", std::string(254, 'x'), true},
        ReadCase{"MoreThan255Bytes", Root::CurrentUser, desktop, "TooLong", "", true},
        ReadCase{"ZeroBytes", Root::CurrentUser, desktop, "NoBytes", "", true},
        ReadCase{"MissingValue", Root::CurrentUser, desktop, "NoSuchValue", "", true},
        ReadCase{"MissingKey", Root::CurrentUser, "Control Panel\\Nowhere", "ScreenSaveUsePassword", "",
                 true},
        ReadCase{"OtherRootHasNoKeys", Root::LocalMachine, desktop, "ScreenSaveUsePassword", "", false},
        ReadCase{"RootZero", Root::Zero, desktop, "ScreenSaveUsePassword", "", false},
        ReadCase{"RootMinusOne", Root::MinusOne, desktop, "ScreenSaveUsePassword", "", false},
        ReadCase{"PastTheLastRoot", Root::PastLastRoot, desktop, "ScreenSaveUsePassword", "", false},
        // "Desktop" lies below the opened key, but only predefined roots count.
        ReadCase{"OpenedKeyHandle", Root::OpenedKey, "Desktop", "ScreenSaveUsePassword", "", false}),
    test::caseName);

}  // namespace
}  // namespace tarv
