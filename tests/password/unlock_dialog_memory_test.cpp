// The unlock dialog without the memory for the password's hash (Linux:
// the address space is limited with setrlimit).
#include "tests/password/address_space.h"
#include "tests/password/unlock_fixture.h"

#include <cstdlib>

namespace tarv {
namespace {

using test::typeAndAccept;
using test::UnlockTest;

// A check that could not run (no memory for the hash) is told as such and
// counts as no attempt: no beep, no wrong-password report, no pause before
// the next one, and the saver goes on.
TEST_F(UnlockTest, AFailedCheckIsToldAndNotCountedAsAWrongPassword) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            test::limitAddressSpaceToWhatIsUsedAnd(test::tooLittleForTheHash);
            pressKeyAnswering([](pass& dialog) { typeAndAccept(dialog, "rahsia"); });
            const bool told = fake.beeps == 0 && fake.messageBoxes.size() == 1 &&
                              fake.messageBoxes[0].prompt ==
                                  "Kata laluan tidak dapat diperiksa !\r\n\r\nCuba masukkan semula." &&
                              fake.messageBoxes[0].style == 16 && fake.messageBoxes[0].title == "Katalaluan";
            const bool running = saver->IsLoaded() && !fake.ended && shared.pwdOk == 0;
            pressKeyAnswering([](pass& dialog) { dialog.Unload(); });
            const bool askedAgainAtOnce = fake.modalDialogs.size() == 2;
            std::_Exit(!told ? 3 : !running ? 4 : !askedAgainAtOnce ? 5 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tarv
