// The host's settings as tarv-idle and tarv-settings read them: what each
// stored value means, and which are told on standard error.
#include "host/common/desktop_settings.h"

#include "tests/support/case_name.h"
#include "tests/support/scoped_config_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tarv::host {
namespace {

// The values go straight under the Desktop key, so a case's lines must end with their own newline;
// an empty string leaves the key without values.
std::string registryWith(const std::string& values) {
    return "Windows Registry Editor Version 5.00\n"
           "\n"
           "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n" +
           values;
}

// The expected settings are compared whole, so a case also shows that a bad value leaves the other
// settings alone.
struct ValueCase {
    const char* name;
    std::string values;  // lines of the Desktop key
    DesktopSettings expected;
    const char* told;  // a part of the line on standard error; empty for none
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

using DesktopSettingsValues = test::ConfigDirCaseTest<ValueCase>;

// Writes the case's registry file, reads it twice with standard error captured, and compares both
// results. The second read must give the same settings but add no line.
TEST_P(DesktopSettingsValues, MeanAValueInThePanelsRangeAndTellTheBadOnesOnce) {
    const ValueCase& c = GetParam();
    config_.writeRegistry(registryWith(c.values));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readDesktopSettings(), c.expected);
    // tarv-idle reads them every second: a fault is told the first time only.
    EXPECT_EQ(readDesktopSettings(), c.expected);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // An empty text needs its own branch, since searching for it would succeed in whatever was
    // printed.
    if (std::string(c.told).empty()) {
        EXPECT_EQ(told, "");
    } else {
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        // The line must also name the file, so that the user knows where to mend the value.
        EXPECT_NE(told.find((config_.path() / "tarv" / "registry.reg").string()), std::string::npos) << told;
        // One newline after two reads: a line for each read would make it two.
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

constexpr DesktopSettings defaults{};
// The password setting is not named here, so it keeps the default given by the struct.
constexpr DesktopSettings waiting(int seconds) { return {.active = true, .waitSeconds = seconds}; }

// The wait cases fall into three groups. Text that is no number above 0, or is too long for a
// number, gives 600 seconds and a line. A number out of the panel's range is told but still used:
// 3 stays 3, and 32768 is cut to 32767. The rest are taken silently, whether string or DWORD:
// dword:00000078 is hexadecimal, so 120 seconds, and blanks around 300 do no harm. For the active
// flag, "yes" is told, while 2 gives the defaults without a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopSettingsValues,
    ::testing::Values(
        ValueCase{"NothingStored", "", defaults, ""},
        ValueCase{"AllThree",
                  "\"ScreenSaveActive\"=\"0\"\n\"ScreenSaveTimeOut\"=\"1500\"\n\"ScreenSaveUsePassword\"=\"1\"\n",
                  {.active = false, .waitSeconds = 1500, .usePassword = true}, ""},
        ValueCase{"WaitAsDword", "\"ScreenSaveTimeOut\"=dword:00000078\n", waiting(120), ""},
        ValueCase{"WaitWithBlanks", "\"ScreenSaveTimeOut\"=\" 300 \"\n", waiting(300), ""},
        ValueCase{"ShortestWait", "\"ScreenSaveTimeOut\"=\"60\"\n", waiting(60), ""},
        ValueCase{"LongestWait", "\"ScreenSaveTimeOut\"=\"32767\"\n", waiting(32767), ""},
        ValueCase{"WaitNotANumber", "\"ScreenSaveTimeOut\"=\"abc\"\n", waiting(600),
                  "\"ScreenSaveTimeOut\" is \"abc\": not a number of seconds above 0; the wait is 600 seconds"},
        ValueCase{"WaitEmpty", "\"ScreenSaveTimeOut\"=\"\"\n", waiting(600), "\"ScreenSaveTimeOut\" is \"\""},
        ValueCase{"WaitZero", "\"ScreenSaveTimeOut\"=\"0\"\n", waiting(600),
                  "\"ScreenSaveTimeOut\" is \"0\": not a number of seconds above 0"},
        ValueCase{"WaitNegative", "\"ScreenSaveTimeOut\"=\"-5\"\n", waiting(600),
                  "\"ScreenSaveTimeOut\" is \"-5\": not a number of seconds above 0"},
        ValueCase{"WaitDwordZero", "\"ScreenSaveTimeOut\"=dword:00000000\n", waiting(600),
                  "\"ScreenSaveTimeOut\" is \"0\""},
        ValueCase{"WaitNumberAndText", "\"ScreenSaveTimeOut\"=\"600s\"\n", waiting(600),
                  "\"ScreenSaveTimeOut\" is \"600s\""},
        ValueCase{"WaitOfBytes", "\"ScreenSaveTimeOut\"=hex:36,30,30\n", waiting(600),
                  "\"ScreenSaveTimeOut\" is \"(not a string or a DWORD)\""},
        // The server holds it, tarv-idle keeps it; the panel shows a minute.
        ValueCase{"WaitBelowAMinute", "\"ScreenSaveTimeOut\"=\"3\"\n", waiting(3),
                  "\"ScreenSaveTimeOut\" is \"3\": shorter than a minute, the panel's shortest wait"},
        ValueCase{"WaitBeyondTheServersCount", "\"ScreenSaveTimeOut\"=\"32768\"\n", waiting(32767),
                  "\"ScreenSaveTimeOut\" is \"32768\": longer than the longest wait; the wait is 32767 seconds"},
        ValueCase{"WaitBeyondAnyNumber", "\"ScreenSaveTimeOut\"=\"99999999999999999999999\"\n", waiting(600),
                  "not a number of seconds"},
        ValueCase{"ActiveNotANumber", "\"ScreenSaveActive\"=\"yes\"\n", defaults,
                  "\"ScreenSaveActive\" is \"yes\": not 0 or 1; the saver stays on"},
        ValueCase{"ActiveOtherNumber", "\"ScreenSaveActive\"=\"2\"\n", defaults, ""}),
    test::caseName);

}  // namespace
}  // namespace tarv::host
