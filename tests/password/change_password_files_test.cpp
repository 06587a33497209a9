// The change-password dialog when its store cannot be written (a full
// disk) and when the password's hash cannot get its memory: Linux, where
// the test limits the file size and the address space (setrlimit).
#include "platform/store/settings_store.h"
#include "tests/password/address_space.h"
#include "tests/password/change_password_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/file_size_limit.h"

#include <cstdlib>

namespace tarv {
namespace {

using test::ChangePasswordTest;
using test::notChecked;
using test::notSaved;

// --- A store that cannot be written -------------------------------------------

TEST_F(ChangePasswordTest, AFailedWriteIsReportedAndChangesNothing) {
    open("rahsia");
    const auto file = *settingsFilePath("Tavuni");
    const std::string before = test::readFile(file);
    type("rahsia", "baharu", "baharu");
    {
        test::FileSizeLimit fullDisk(4);
        dialog->Command1.click();
    }
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].prompt, notSaved);
    EXPECT_EQ(fake.messageBoxes[0].style, 16);
    EXPECT_EQ(fake.messageBoxes[0].title, "Tukar Kata laluan");
    EXPECT_EQ(fake.beeps, 0);
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_EQ(test::readFile(file), before);
    EXPECT_EQ(shared.pwd, EncodePassword("rahsia"));
    // What was typed stays, for another try once the disk has room.
    EXPECT_EQ(dialog->baru.Text(), "baharu");
    dialog->Command1.click();
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_EQ(readStoredPassword(), EncodePassword("baharu"));
}

// --- An encoding that cannot run -------------------------------------------

struct Unencodable {
    const char* name;
    const char* storedFrom;
    const char* title;
};

void PrintTo(const Unencodable& c, std::ostream* os) { *os << c.name; }

class ChangePasswordWithoutMemory : public ChangePasswordTest,
                                    public ::testing::WithParamInterface<Unencodable> {};

// Without memory for the hash, neither the old password is found wrong nor
// a new one stored: the failure is told, what was typed stays for another
// try, and the password in force is the old one.
TEST_P(ChangePasswordWithoutMemory, IsToldAndChangesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Unencodable& c = GetParam();
    if (c.storedFrom) {
        ASSERT_TRUE(writeStoredPassword(EncodePassword(c.storedFrom)));
    }
    const std::string inForce = readStoredPassword();
    EXPECT_EXIT(
        {
            test::limitAddressSpaceToWhatIsUsedAnd(test::tooLittleForTheHash);
            open(nullptr);
            type(c.storedFrom ? c.storedFrom : "", "baharu", "baharu");
            dialog->Command1.click();
            const bool told = fake.messageBoxes.size() == 1 && fake.messageBoxes[0].prompt == notChecked &&
                              fake.messageBoxes[0].title == c.title;
            const bool kept =
                dialog->IsLoaded() && dialog->baru.Text() == "baharu" && dialog->semula.Text() == "baharu";
            const bool unchanged = readStoredPassword() == inForce && shared.pwd == inForce;
            std::_Exit(!told ? 3 : !kept ? 4 : !unchanged ? 5 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangePasswordWithoutMemory,
                         ::testing::Values(Unencodable{"OldPassword", "rahsia", "Tukar kata laluan"},
                                           Unencodable{"NewPassword", nullptr, "Tukar Kata laluan"}),
                         test::caseName);

}  // namespace
}  // namespace tarv
