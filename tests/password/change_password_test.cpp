#include "tests/password/change_password_fixture.h"
#include "tests/support/case_name.h"

namespace tarv {
namespace {

using test::ChangePasswordTest;
using test::hostWindow;
using test::newTextsDiffer;
using test::oldPasswordWrong;

// --- Load -----------------------------------------------------------------

TEST_F(ChangePasswordTest, TheDialogAsDefined) {
    open(nullptr);
    EXPECT_EQ(dialog->Caption(), "Tukar Kata Laluan");
    EXPECT_EQ(dialog->BackColor(), 0x00FFC0C0u);
    EXPECT_EQ(dialog->Command1.Caption(), "&Ok");
    EXPECT_EQ(dialog->Command2.Caption(), "&Batal");
    EXPECT_EQ(dialog->Label1.Caption(), "Lama");
    EXPECT_EQ(dialog->Label2.Caption(), "Baru");
    EXPECT_EQ(dialog->Label3.Caption(), "Taip semula");
    for (const forms::Label* label : {&dialog->Label2, &dialog->Label3}) {
        EXPECT_EQ(label->ForeColor(), 0x00FF0000u) << label->Caption();
    }
    for (forms::TextBox* box : {&dialog->lama, &dialog->baru, &dialog->semula}) {
        EXPECT_EQ(box->Text(), "");
        box->setText("abc");
        EXPECT_EQ(box->displayedText(), "***");
    }
}

struct LoadCase {
    const char* name;
    const char* storedFrom;  // null: no password stored
    bool lamaEnabled;
    forms::OleColor lamaLabelColour;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class ChangePasswordLoad : public ChangePasswordTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ChangePasswordLoad, TheOldPasswordBoxIsThereOnlyForAStoredPassword) {
    const LoadCase& c = GetParam();
    open(c.storedFrom);
    EXPECT_EQ(shared.pwd, c.storedFrom ? EncodePassword(c.storedFrom) : "");
    EXPECT_EQ(dialog->lama.Enabled(), c.lamaEnabled);
    EXPECT_EQ(dialog->Label1.ForeColor(), c.lamaLabelColour);
    EXPECT_EQ(dialog->painted, -1);
    EXPECT_TRUE((c.lamaEnabled ? dialog->lama : dialog->baru).hasFocus());

    // Later paints leave the focus where the user put it.
    dialog->semula.SetFocus();
    dialog->Form_Paint();
    EXPECT_TRUE(dialog->semula.hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangePasswordLoad,
                         ::testing::Values(LoadCase{"NoPasswordStored", nullptr, false, 0x80000010},
                                           LoadCase{"PasswordStored", "rahsia", true, 0x00FF0000}),
                         test::caseName);

// --- Placement --------------------------------------------------------------

struct PlacementCase {
    const char* name;
    RECT host;  // pixels
    std::int16_t tppX, tppY;
    double left, top;      // twips
    FrameExtents frame{};  // the window manager's, in pixels
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class ChangePasswordPlacement : public ChangePasswordTest,
                                public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ChangePasswordPlacement, CentredOverTheHostSixtyPixelsBelowItsTop) {
    const PlacementCase& c = GetParam();
    shared.tppX = c.tppX;
    shared.tppY = c.tppY;
    fake.tppX = c.tppX;
    fake.tppY = c.tppY;
    fake.windowRects[hostWindow] = c.host;
    fake.frameExtents = c.frame;
    open(nullptr, hostWindow);
    ASSERT_EQ(dialog->Width(), 3450 + (c.frame.left + c.frame.right) * c.tppX);
    EXPECT_EQ(shared.rcHost, c.host);
    EXPECT_EQ(dialog->Left(), c.left);
    EXPECT_EQ(dialog->Top(), c.top);
    EXPECT_EQ(dialog->Top(), (c.host.top + 60) * c.tppY);
    EXPECT_EQ(fake.owners[dialog->hWnd()], hostWindow);
}

INSTANTIATE_TEST_SUITE_P(
    HostRectangles, ChangePasswordPlacement,
    ::testing::Values(
        // 1500 + (6000 - 3450) / 2 and (50 + 60) * 15
        PlacementCase{"WiderHost", {100, 50, 500, 350}, 15, 15, 2775, 1650},
        // 1515 + (4515 - 3450) / 2: the half twip stays
        PlacementCase{"OddWidthKeepsTheHalfTwip", {101, 0, 402, 300}, 15, 15, 2047.5, 900},
        // 120 + (2400 - 3450) / 2 and (20 + 60) * 20
        PlacementCase{"NarrowerHostOtherFactors", {10, 20, 210, 120}, 12, 20, -405, 1600},
        // 0 + (0 - 3450) / 2 and (-30 + 60) * 15
        PlacementCase{"HostAboveTheScreen", {0, -30, 0, 0}, 15, 15, -1725, 450},
        // The frame counts: 1500 + (6000 - 3480) / 2
        PlacementCase{"FramedDialog", {100, 50, 500, 350}, 15, 15, 2760, 1650, {1, 1, 20, 5}}),
    test::caseName);

struct NoHostCase {
    const char* name;
    HWND hHost;
};

void PrintTo(const NoHostCase& c, std::ostream* os) { *os << c.name; }

class ChangePasswordWithoutHost : public ChangePasswordTest,
                                  public ::testing::WithParamInterface<NoHostCase> {};

TEST_P(ChangePasswordWithoutHost, IsCentredOnTheScreen) {
    fake.windowRects[hostWindow] = {100, 50, 500, 350};
    open(nullptr, GetParam().hHost);
    EXPECT_EQ(shared.rcHost, RECT{});
    EXPECT_EQ(dialog->Left(), (12000 - 3450) / 2.0);
    EXPECT_EQ(dialog->Top(), (9000 - 2220) / 2.0);
    EXPECT_TRUE(fake.owners.empty());
}

INSTANTIATE_TEST_SUITE_P(Handles, ChangePasswordWithoutHost,
                         ::testing::Values(NoHostCase{"Zero", 0}, NoHostCase{"NoSuchWindow", 999}),
                         test::caseName);

// --- OK ---------------------------------------------------------------------

enum class Outcome { Stored, OldPasswordWrong, NewTextsDiffer };

struct Flow {
    const char* name;
    const char* storedFrom;  // null: no password stored
    const char* lama;
    const char* baru;
    const char* semula;
    Outcome outcome;
    const char* nowStoredFrom;  // the password in force afterwards; "" for none
};

void PrintTo(const Flow& c, std::ostream* os) { *os << c.name; }

class ChangePasswordFlow : public ChangePasswordTest, public ::testing::WithParamInterface<Flow> {};

TEST_P(ChangePasswordFlow, Ok) {
    const Flow& c = GetParam();
    open(c.storedFrom);
    type(c.lama, c.baru, c.semula);
    dialog->Command1.click();

    const std::string inForce = EncodePassword(c.nowStoredFrom);
    EXPECT_EQ(readStoredPassword(), inForce);
    EXPECT_EQ(shared.pwd, inForce);
    EXPECT_EQ(fake.beeps, 0);
    if (c.outcome == Outcome::Stored) {
        EXPECT_TRUE(fake.messageBoxes.empty());
        EXPECT_FALSE(dialog->IsLoaded());
        EXPECT_EQ(forms::loadedFormCount(), 0);
        return;
    }
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    const bool oldWrong = c.outcome == Outcome::OldPasswordWrong;
    EXPECT_EQ(fake.messageBoxes[0].prompt, oldWrong ? oldPasswordWrong : newTextsDiffer);
    EXPECT_EQ(fake.messageBoxes[0].style, 16);
    EXPECT_EQ(fake.messageBoxes[0].title, oldWrong ? "Tukar kata laluan" : "Tukar Kata laluan");
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_EQ(dialog->lama.Text(), "");
    EXPECT_EQ(dialog->baru.Text(), "");
    EXPECT_EQ(dialog->semula.Text(), "");
    // The old password has to be typed again whenever one is stored.
    EXPECT_TRUE((c.storedFrom ? dialog->lama : dialog->baru).hasFocus());
}

constexpr const char* twentyAndU = "abcdefghijklmnopqrstU";
constexpr const char* twentyAndV = "abcdefghijklmnopqrstV";

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangePasswordFlow,
    ::testing::Values(
        Flow{"NoPasswordStored", nullptr, "", "rahsia", "rahsia", Outcome::Stored, "rahsia"},
        Flow{"RightOldPasswordInOtherLetterCase", "rahsia", "RaHSIA", "baharu", "baharu", Outcome::Stored,
             "baharu"},
        Flow{"WrongOldPasswordWithMatchingNewTexts", "rahsia", "salah", "baharu", "baharu",
             Outcome::OldPasswordWrong, "rahsia"},
        Flow{"WrongOldPasswordIsReportedBeforeDifferingNewTexts", "rahsia", "salah", "satu", "dua",
             Outcome::OldPasswordWrong, "rahsia"},
        Flow{"NoOldPasswordTypedWhenOneIsStored", "rahsia", "", "baharu", "baharu", Outcome::OldPasswordWrong,
             "rahsia"},
        Flow{"NewTextsDifferingOnlyInLetterCase", nullptr, "", "Baharu", "bAHARU", Outcome::Stored, "baharu"},
        Flow{"NewTextsAgreeingInTheirFirstTwentyOnly", nullptr, "", twentyAndU, twentyAndV,
             Outcome::NewTextsDiffer, ""},
        Flow{"NewTextsDifferWhileAPasswordIsStored", "rahsia", "rahsia", twentyAndU, twentyAndV,
             Outcome::NewTextsDiffer, "rahsia"},
        Flow{"LongNewPasswordStoresItsFirstTwenty", nullptr, "", twentyAndU, twentyAndU, Outcome::Stored,
             "ABCDEFGHIJKLMNOPQRST"},
        Flow{"EmptyNewTextsRemoveThePassword", "rahsia", "rahsia", "", "", Outcome::Stored, ""}),
    test::caseName);

struct Dismissal {
    const char* name;
    void (*dismiss)(passchg&);
};

void PrintTo(const Dismissal& c, std::ostream* os) { *os << c.name; }

class ChangePasswordDismissed : public ChangePasswordTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(ChangePasswordDismissed, StoresNothingAndEndsTheMode) {
    open("rahsia");
    type("rahsia", "baharu", "baharu");
    GetParam().dismiss(*dialog);
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_EQ(forms::loadedFormCount(), 0);
    EXPECT_EQ(readStoredPassword(), EncodePassword("rahsia"));
    EXPECT_TRUE(fake.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChangePasswordDismissed,
    ::testing::Values(Dismissal{"Batal", [](passchg& d) { d.Command2.click(); }},
                      Dismissal{"CloseBox", [](passchg& d) { test::desktop().clickCloseBox(d); }}),
    test::caseName);

// --- Pastes ------------------------------------------------------------------

// Unlike the lock's box, these take a password pasted from elsewhere (a
// password manager): no lock stands here for a hung owner to stop.
TEST_F(ChangePasswordTest, TheBoxesTakePastes) {
    open("rahsia");
    test::desktop().copyToClipboard("baharu");
    for (forms::TextBox* box : {&dialog->lama, &dialog->baru, &dialog->semula}) {
        for (const test::Keystroke& paste : {test::controlV, test::shiftInsert}) {
            box->setText("");
            test::desktop().pressKey(*box, paste);
            EXPECT_EQ(box->Text(), "baharu") << "key " << paste.keyCode;
        }
    }
}

}  // namespace
}  // namespace tarv
