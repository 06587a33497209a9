#include "shared/unlock_pause.h"
#include "tests/password/unlock_fixture.h"
#include "tests/support/case_name.h"

namespace tarv {
namespace {

using test::storedFromRahsia;
using test::typeAndAccept;
using test::UnlockTest;

struct Unprotected {
    const char* name;
    std::int16_t usePwd;
    bool passwordStored;
};

class UnprotectedSaver : public UnlockTest, public ::testing::WithParamInterface<Unprotected> {};

TEST_P(UnprotectedSaver, EndsAtOnceWithoutAsking) {
    shared.usePwd = GetParam().usePwd;
    shared.pwd = GetParam().passwordStored ? storedFromRahsia() : "";
    pressKeyOnTheSaver();
    EXPECT_TRUE(fake.modalDialogs.empty());
    EXPECT_FALSE(saver->IsLoaded());
    EXPECT_TRUE(fake.ended);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnprotectedSaver,
                         ::testing::Values(Unprotected{"ProtectionOnWithoutPassword", 1, false},
                                           Unprotected{"PasswordWithProtectionOff", 0, true}),
                         test::caseName);

TEST_F(UnlockTest, TheDialogOpensCentredAndMaskedWithTheCursorShown) {
    pressKeyAnswering([this](pass& dialog) {
        EXPECT_GT(fake.cursorCount, 5);
        EXPECT_EQ(dialog.Caption(), "KESELAMATAN");
        EXPECT_EQ(dialog.Left(), 3960);
        EXPECT_EQ(dialog.Top(), 3502.5);
        EXPECT_EQ(dialog.Text1.Text(), "");
        dialog.Text1.setText("abc");
        EXPECT_EQ(dialog.Text1.displayedText(), "***");
        EXPECT_TRUE(dialog.Text1.hasFocus());
        dialog.Command2.click();
    });
}

struct Accepted {
    const char* name;
    const char* setFrom;  // the password as it was set
    const char* typed;
};

class RightPassword : public UnlockTest, public ::testing::WithParamInterface<Accepted> {};

TEST_P(RightPassword, EndsTheSaver) {
    shared.pwd = EncodePassword(GetParam().setFrom);
    pressKeyAnswering([](pass& dialog) { typeAndAccept(dialog, GetParam().typed); });
    EXPECT_EQ(shared.pwdOk, -1);
    EXPECT_FALSE(saver->IsLoaded());
    EXPECT_TRUE(fake.ended);
    EXPECT_GT(fake.cursorCount, 5);
    EXPECT_TRUE(fake.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RightPassword,
                         ::testing::Values(Accepted{"AsSet", "rahsia", "rahsia"},
                                           Accepted{"OtherLetterCase", "rahsia", "RaHSiA"},
                                           Accepted{"LongerWithTheRightFirstTwenty", "abcdefghijklmnopqrst",
                                                    "ABCDEFGHIJKLMNOPQRSTuvwxyz"}),
                         test::caseName);

struct Refusal {
    const char* name;
    std::function<void(pass&)> answer;
    bool reportsWrongPassword;
};

class RefusedUnlock : public UnlockTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedUnlock, KeepsTheSaverRunningWithTheCursorHidden) {
    for (int i = 0; i < 5; ++i) saver->Form_MouseMove(0, 0, 10.0f * i, 0);
    pressKeyAnswering(GetParam().answer);

    EXPECT_TRUE(saver->IsLoaded());
    EXPECT_FALSE(fake.ended);
    EXPECT_EQ(shared.pwdOk, 0);
    EXPECT_EQ(fake.cursorCount, -6);
    EXPECT_EQ(shared.moves, 0);
    if (GetParam().reportsWrongPassword) {
        EXPECT_EQ(fake.beeps, 1);
        ASSERT_EQ(fake.messageBoxes.size(), 1u);
        EXPECT_EQ(fake.messageBoxes[0].prompt, "Kata laluan tidak diterima !\r\n\r\nCuba masukkan semula.");
        EXPECT_EQ(fake.messageBoxes[0].style, 16);
        EXPECT_EQ(fake.messageBoxes[0].title, "Katalaluan");
    } else {
        EXPECT_EQ(fake.beeps, 0);
        EXPECT_TRUE(fake.messageBoxes.empty());
    }

    // The dialog reset the count: seven new moves keep the saver, the
    // eighth asks again (once the pause after a wrong password is over).
    fake.clock += 1;
    whenTheDialogOpens([](pass& dialog) { dialog.Unload(); });
    for (int i = 0; i < 7; ++i) saver->Form_MouseMove(0, 0, 10.0f * i, 0);
    EXPECT_EQ(fake.modalDialogs.size(), 1u);
    saver->Form_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(fake.modalDialogs.size(), 2u);
    EXPECT_TRUE(saver->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedUnlock,
    ::testing::Values(Refusal{"WrongPassword", [](pass& d) { typeAndAccept(d, "salah"); }, true},
                      Refusal{"NothingTyped", [](pass& d) { d.Command1.click(); }, true},
                      Refusal{"Cancel", [](pass& d) { d.Command2.click(); }, false},
                      Refusal{"CloseBox", [](pass& d) { test::desktop().clickCloseBox(d); }, false},
                      Refusal{"TimeOut",
                              [](pass& d) {
                                  for (int tick = 1; tick < 30; ++tick) {
                                      d.Timer1_Timer();
                                      ASSERT_TRUE(d.IsLoaded()) << "tick " << tick;
                                  }
                                  d.Timer1_Timer();
                              },
                              false}),
    test::caseName);

void pressTab() { test::desktop().pressKeyWhereTheFocusIs(test::tabKey); }

// The dialog's paint handler puts the focus in the box when the dialog
// itself is painted; the box's own repaints (its caret, typing) leave the
// focus where Tab put it.
// The lock's box takes nothing from other programs' selections.
TEST_F(UnlockTest, TheBoxTakesNoPaste) {
    test::desktop().copyToClipboard("rahsia");
    pressKeyAnswering([](pass& dialog) {
        for (const test::Keystroke& paste : {test::controlV, test::shiftInsert})
            test::desktop().pressKey(dialog.Text1, paste);
        EXPECT_EQ(dialog.Text1.Text(), "");
        dialog.Command1.click();
    });
    EXPECT_TRUE(saver->IsLoaded()) << "a pasted password opened the lock";
}

TEST_F(UnlockTest, TabLeavesTheBoxAndOnlyAnExposureBringsTheFocusBack) {
    pressKeyAnswering([](pass& dialog) {
        test::settle();
        ASSERT_TRUE(dialog.Text1.hasFocus()) << "the first paint puts the focus in the box";
        pressTab();
        EXPECT_TRUE(dialog.Command1.hasFocus());
        dialog.Text1.setText("rah");
        test::desktop().repaintNow(dialog.Text1);
        test::settle();
        EXPECT_TRUE(dialog.Command1.hasFocus()) << "a repaint of the box took the focus back";
        pressTab();
        EXPECT_TRUE(dialog.Command2.hasFocus());

        test::desktop().exposePartOf(dialog);
        test::settle();
        EXPECT_TRUE(dialog.Text1.hasFocus()) << "an exposure repaints the dialog, and its handler runs";
        dialog.Command2.click();
    });
    EXPECT_TRUE(saver->IsLoaded());
}

// Alt and the letter after "&" press the button at once, wherever the
// focus is, once the dialog shows.
TEST_F(UnlockTest, TheAccessKeysAcceptAndCancel) {
    pressKeyAnswering([](pass& dialog) {
        test::settle();
        dialog.Text1.setText("rahsia");
        test::desktop().pressKeyWhereTheFocusIs({'B', forms::vbAltMask, ""});
    });
    EXPECT_TRUE(saver->IsLoaded()) << "Alt+B is Batal";
    EXPECT_EQ(shared.pwdOk, 0);
    pressKeyAnswering([](pass& dialog) {
        test::settle();
        dialog.Text1.setText("rahsia");
        test::desktop().pressKeyWhereTheFocusIs({'T', forms::vbAltMask, ""});
    });
    EXPECT_EQ(shared.pwdOk, -1) << "Alt+T is Terima";
    EXPECT_FALSE(saver->IsLoaded());
}

TEST_F(UnlockTest, TheTimeOutWaitsForAWrongPasswordReportAndClosesOnce) {
    int unloadsSeen = 0;
    pressKeyAnswering([&](pass& dialog) {
        for (int tick = 0; tick < 25; ++tick) dialog.Timer1_Timer();
        fake.whileMessageBoxOpen = [&](const test::FakeSystem::MessageBox&) {
            for (int tick = 0; tick < 10; ++tick) dialog.Timer1_Timer();
            EXPECT_TRUE(dialog.IsLoaded()) << "the report is still open";
        };
        typeAndAccept(dialog, "salah");
        unloadsSeen += dialog.IsLoaded() ? 0 : 1;
    });
    EXPECT_EQ(unloadsSeen, 1);
    EXPECT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_TRUE(saver->IsLoaded());
    EXPECT_EQ(fake.cursorCount, -6);
}

// After each refused password the next attempt waits, twice as long each
// time up to 30 s: a key during the wait opens nothing, the first key after
// it opens the dialog.
struct Pause {
    int refusalsSoFar;
    double wait;  // seconds after the last refusal
};

class PauseAfterRefusals : public UnlockTest {};

TEST_F(PauseAfterRefusals, TheNextAttemptWaitsTwiceAsLongUpToThirtySeconds) {
    const Pause pauses[] = {{1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}, {6, 30}, {7, 30}, {8, 30}};
    pressKeyAnswering([](pass& dialog) { typeAndAccept(dialog, "salah"); });
    for (const Pause& pause : pauses) {
        SCOPED_TRACE(::testing::Message() << "after refusal " << pause.refusalsSoFar);
        ASSERT_EQ(fake.messageBoxes.size(), static_cast<std::size_t>(pause.refusalsSoFar));
        const double refusedAt = fake.clock;
        const std::size_t dialogs = fake.modalDialogs.size();

        fake.clock = refusedAt + pause.wait - 0.01;
        pressKeyOnTheSaver();
        for (int i = 0; i < 8; ++i) saver->Form_MouseMove(0, 0, 10.0f * i, 0);
        saver->Form_MouseDown(1, 0, 0, 0);
        EXPECT_EQ(fake.modalDialogs.size(), dialogs) << "a dialog opened during the pause";
        EXPECT_EQ(fake.cursorCount, -6) << "the cursor showed during the pause";
        EXPECT_TRUE(saver->IsLoaded());
        EXPECT_FALSE(fake.ended);

        fake.clock = refusedAt + pause.wait;
        pressKeyAnswering([](pass& dialog) { typeAndAccept(dialog, "salah"); });
        EXPECT_EQ(fake.modalDialogs.size(), dialogs + 1) << "no dialog once the pause is over";
    }
}

TEST_F(PauseAfterRefusals, CancelAndTimeOutStartNoPause) {
    pressKeyAnswering([](pass& dialog) { dialog.Command2.click(); });
    pressKeyAnswering([](pass& dialog) { test::desktop().clickCloseBox(dialog); });
    pressKeyAnswering([](pass& dialog) { dialog.Command2.click(); });
    EXPECT_EQ(fake.modalDialogs.size(), 3u);
}

TEST_F(PauseAfterRefusals, TheRightPasswordIsTakenOnceThePauseIsOver) {
    pressKeyAnswering([](pass& dialog) { typeAndAccept(dialog, "salah"); });
    fake.clock += 1;
    pressKeyAnswering([](pass& dialog) { typeAndAccept(dialog, "rahsia"); });
    EXPECT_TRUE(fake.ended);
}

TEST(UnlockPause, RunsPastMidnightAndStartsAfreshAfterARightPassword) {
    UnlockPause pause;
    EXPECT_FALSE(pause.Waiting(100));
    pause.Refused(86399.5);  // half a second before midnight
    EXPECT_TRUE(pause.Waiting(0.4));
    EXPECT_FALSE(pause.Waiting(0.5));
    pause.Refused(50);
    EXPECT_TRUE(pause.Waiting(51.9));
    pause.Accepted();
    EXPECT_FALSE(pause.Waiting(50));
    pause.Refused(60);
    EXPECT_FALSE(pause.Waiting(61)) << "the first wait again";
}

}  // namespace
}  // namespace tarv
