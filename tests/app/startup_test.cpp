#include "app/startup.h"
#include "platform/command_line.h"
#include "shared/shared_state.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"

#include <optional>
#include <string>
#include <vector>

namespace tarv {
namespace {

using test::FormTest;

struct DispatchCase {
    const char* name;
    const char* argumentText;
    char opened;  // 'C', 'S', 'P', 'A', or 0 for nothing
    std::int32_t hHost;
};

class StartupTest : public FormTest, public ::testing::WithParamInterface<DispatchCase> {
protected:
    // Records which mode's form start-up opened, and the twips factors it
    // saw at that moment.
    ModeForms recordingForms() {
        auto record = [this](char mode) {
            return [this, mode] {
                opened = mode;
                tppAtOpen = {shared.tppX, shared.tppY};
            };
        };
        return {record('C'), record('S'), record('P'), record('A')};
    }

    char opened = 0;
    std::pair<std::int16_t, std::int16_t> tppAtOpen{};
};

TEST_P(StartupTest, OpensTheFormOfTheModeSwitch) {
    const DispatchCase& c = GetParam();
    setCommandLine(c.argumentText);
    Main(recordingForms());
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(shared.hHost, c.hHost);
    if (c.opened) {
        EXPECT_EQ(tppAtOpen.first, 15);
        EXPECT_EQ(tppAtOpen.second, 15);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ArgumentTexts, StartupTest,
    ::testing::Values(DispatchCase{"NoSwitch", "", 0, 0}, DispatchCase{"Saver", "/S", 'S', 0},
                      DispatchCase{"SaverInLowerCase", "/s", 'S', 0},
                      DispatchCase{"SaverWithTextAfterTheSwitch", "/Sxyz", 'S', 0},
                      DispatchCase{"BlankBeforeTheSwitch", " /S", 0, 0},
                      DispatchCase{"DashInsteadOfSlash", "-S", 0, 0}, DispatchCase{"NoSlash", "S", 0, 0},
                      DispatchCase{"UnknownSwitch", "/X", 0, 0},
                      DispatchCase{"ConfigurationInLowerCaseWithText", "/c:1234", 'C', 0},
                      DispatchCase{"ConfigurationWithANumber", "/C 99", 'C', 0},
                      DispatchCase{"PreviewHandle", "/P 1234", 'P', 1234},
                      DispatchCase{"PreviewHandleWithoutBlank", "/P1234", 'P', 1234},
                      DispatchCase{"PreviewWithoutHandle", "/P", 'P', 0},
                      DispatchCase{"PreviewHandleAfterBlanks", "/P    1234", 'P', 1234},
                      DispatchCase{"PreviewColonAfterBlank", "/P :1234", 'P', 0},
                      DispatchCase{"PreviewColonBeforeHandle", "/P:1234", 'P', 0},
                      DispatchCase{"PreviewHandleWithLettersAfter", "/P 12abc", 'P', 12},
                      DispatchCase{"PreviewHalfRoundsDownToEven", "/P 2.5", 'P', 2},
                      DispatchCase{"PreviewHalfRoundsUpToEven", "/P 3.5", 'P', 4},
                      DispatchCase{"PreviewNegativeHandle", "/P -7", 'P', -7},
                      DispatchCase{"PreviewHandleWithExponent", "/P 1e3", 'P', 1000},
                      DispatchCase{"PreviewLargestHandle", "/P 2147483647", 'P', 2147483647},
                      DispatchCase{"PreviewSmallestHandle", "/P -2147483648", 'P', -2147483647 - 1},
                      DispatchCase{"ChangePasswordInLowerCase", "/a 852", 'A', 852},
                      DispatchCase{"ChangePasswordWithoutHandle", "/A", 'A', 0},
                      DispatchCase{"PreviewUnderflowIsZero", "/P 1e-400", 'P', 0},
                      DispatchCase{"PreviewFarUnderflowIsZero", "/P 0.5e-999999", 'P', 0}),
    test::caseName);

TEST_F(FormTest, SaverOpensNothingWhileAnotherInstancesWindowExists) {
    fake.windows[saverCaption] = 0x400007;
    fake.runningSavers.insert(0x400007);
    bool opened = false;
    setCommandLine("/S");
    Main({{}, [&] { opened = true; }, {}, {}});
    EXPECT_FALSE(opened);
}

TEST_F(FormTest, AnotherProgramsWindowWithTheSaversCaptionStopsNothing) {
    fake.windows[saverCaption] = 0x600001;  // not one of the program's savers
    bool opened = false;
    setCommandLine("/S");
    Main({{}, [&] { opened = true; }, {}, {}});
    EXPECT_TRUE(opened);
}

TEST_F(FormTest, HandleOutsideThe32BitRangeStopsStartUpWithoutAForm) {
    const std::string hugeDigits = "1" + std::string(400, '0');
    for (const std::string& text : std::vector<std::string>{
             "/P 2147483648", "/A -2147483649", "/P 2147483647.5", "/P 1e40", "/P 1e400", "/A -1e400",
             "/P " + hugeDigits, "/P " + hugeDigits + "e-10", "/P -" + hugeDigits + ".5e-300"}) {
        bool opened = false;
        setCommandLine(text);
        const auto open = [&] { opened = true; };
        EXPECT_THROW(Main({open, open, open, open}), StartupError) << text;
        EXPECT_FALSE(opened) << text;
    }
}

}  // namespace
}  // namespace tarv
