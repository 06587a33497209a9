#include "password/stored_password.h"
#include "saver/form1.h"
#include "shared/shared_state.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"
#include "tests/support/scoped_config_dir.h"

#include <memory>

namespace tarv {
namespace {

struct LoadCase {
    const char* name;
    const char* desktopSection;  // lines of [HKEY_CURRENT_USER\Control Panel\Desktop], or null for no file
    const char* storedPassword;  // null: none stored
    std::int16_t usePwd;
    const char* pwd;
};

class SaverSettingsTest : public test::FormTest, public ::testing::WithParamInterface<LoadCase> {
protected:
    test::ScopedConfigDir config;
};

TEST_P(SaverSettingsTest, LoadReadsTheProtectionFlagAndTheStoredPassword) {
    const LoadCase& c = GetParam();
    if (c.desktopSection)
        config.writeRegistry(std::string("Windows Registry Editor Version 5.00\n\n"
                                         "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n") +
                             c.desktopSection);
    if (c.storedPassword) {
        ASSERT_TRUE(writeStoredPassword(c.storedPassword));
    }

    Form1 saver;
    saver.Show();
    EXPECT_EQ(shared.usePwd, c.usePwd);
    EXPECT_EQ(shared.pwd, c.pwd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaverSettingsTest,
    ::testing::Values(
        LoadCase{"NothingSet", nullptr, nullptr, 0, ""},
        LoadCase{"FlagAsDwordAndPassword", "\"ScreenSaveUsePassword\"=dword:00000001\n",
                 "K#9v!Qm@2zLp$7Rt&xWe", 1, "K#9v!Qm@2zLp$7Rt&xWe"},
        LoadCase{"FlagAsTextWithoutPassword", "\"ScreenSaveUsePassword\"=\"1\"\n", nullptr, 1, ""},
        LoadCase{"FlagOffWithPassword", "\"ScreenSaveUsePassword\"=dword:00000000\n", "K#9v", 0, "K#9v"},
        LoadCase{"FlagTextZero", "\"ScreenSaveUsePassword\"=\"0\"\n", nullptr, 0, ""},
        LoadCase{"FlagNotANumber", "\"ScreenSaveUsePassword\"=\"yes\"\n", nullptr, 0, ""},
        LoadCase{"FlagBeyondSixteenBitsStillAsks", "\"ScreenSaveUsePassword\"=\"70000\"\n", nullptr, 32767,
                 ""},
        LoadCase{"FlagBeyondAnyDoubleStillAsks", "\"ScreenSaveUsePassword\"=\"1e400\"\n", nullptr, 32767, ""},
        LoadCase{"FlagMissingFromTheKey", "\"ScreenSaveActive\"=\"1\"\n", "K#9v", 0, "K#9v"}),
    test::caseName);

}  // namespace
}  // namespace tarv
