// tarv.scr under Wine, driven as a person at the keyboard and the mouse
// would drive it: the saver covers the screen with the night scene and
// the flock and ends on a key; a password stored by the change-password
// dialog is asked for by the saver, which refuses a wrong one; the about
// dialog ends on Enter; a preview ends with its host's window.
#include "tests/e2e/support/wine_test.h"  // first: GoogleTest before Xlib

#include "tests/assets/asset_paths.h"
#include "tests/assets/dib_reader.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/wait_until.h"
#include "tests/password/known_encodings.h"

#include <X11/extensions/Xfixes.h>

#include <regex>

namespace tarv::e2e {
namespace {

using std::chrono::milliseconds;

constexpr const char* saverCaption = "Tarv Screensaver Main Form";
constexpr const char* desktopKey = "HKCU\\Control Panel\\Desktop";
constexpr const char* settingsKey = "HKCU\\Software\\Tavuni";
// One pixel is 15 twips: a control's centre in its form's client area.
constexpr int pixels(int twips) { return twips / 15; }

class SaverUnderWineTest : public WineTest {
protected:
    void SetUp() override {
        WineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        saver_ = windowsBuild() / "app" / "tarv.scr";
        if (!std::filesystem::exists(saver_))
            GTEST_SKIP() << saver_ << " was not built (it needs the forms runtime's Win32 back end)";
        forgetSettings();
    }
    void TearDown() override {
        if (!saver_.empty()) forgetSettings();
        WineTest::TearDown();
    }

    // The Wine prefix is the Windows build's: what a test stores there goes
    // when it ends, and none finds what another stored.
    void forgetSettings() {
        reg({"delete", settingsKey, "/f"});
        reg({"delete", desktopKey, "/v", "ScreenSaveUsePassword", "/f"});
    }

    ChildProcess& startSaver(const std::vector<std::string>& arguments) {
        return startWindowsProgram(saver_, arguments);
    }

    // Clicks at a point of the form's client area given in twips.
    void clickIn(const Rect& client, int leftTwips, int topTwips) {
        clickAt(client.x + pixels(leftTwips), client.y + pixels(topTwips));
    }

    std::filesystem::path saver_;
};

TEST_F(SaverUnderWineTest, TheSaverCoversTheScreenWithTheNightSceneAndTheFlockAndEndsOnAKey) {
    const auto cursorShows = [&] {
        XFixesCursorImage* image = XFixesGetCursorImage(x().display());
        if (image == nullptr) return true;
        bool shows = false;
        for (int i = 0; i < image->width * image->height; ++i) shows |= (image->pixels[i] >> 24) != 0;
        XFree(image);
        return shows;
    };
    ASSERT_TRUE(cursorShows()) << "the server's own pointer, before the saver";
    ChildProcess& saver = startSaver({"/s"});
    Rect area;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(saverCaption, area));
    EXPECT_EQ(area, (Rect{0, 0, 800, 600})) << "the saver's window covers the whole screen";

    // The night scene, pixel for pixel, at the lower left (left of where the
    // water strip begins over it).
    const test::DibPixels scene = test::readBmp(test::picture("night_scene.bmp")).pixels;
    constexpr int sceneTop = 380, stripLeft = 352;
    const auto sceneMismatches = [&] {
        const ScreenImage shown = ScreenImage::grab(x().display(), {0, sceneTop, stripLeft, scene.height});
        int wrong = 0;
        for (int y = 0; y < scene.height; ++y)
            for (int px = 0; px < stripLeft; ++px) {
                const test::Rgb want = scene.at(px, y);
                const Rgb got = shown.at(px, sceneTop + y);
                wrong += got.r != want.r || got.g != want.g || got.b != want.b;
            }
        return wrong;
    };
    EXPECT_TRUE(waitUntil([&] { return sceneMismatches() == 0; }, "the night scene at the lower left"))
        << sceneMismatches() << " pixels differ";

    // The flock: green flyers in the upper half, moving.
    const auto isGreen = [](Rgb p) { return p.g > 150 && p.r < 120 && p.b < 120; };
    const Rect upperHalf{0, 0, 800, 300};
    EXPECT_TRUE(waitUntil([&] { return ScreenImage::grab(x().display(), upperHalf).count(isGreen) > 300; },
                          "green flyers in the upper half"));
    const auto before = ScreenImage::grab(x().display(), upperHalf).mask(isGreen);
    EXPECT_TRUE(waitUntil([&] { return ScreenImage::grab(x().display(), upperHalf).mask(isGreen) != before; },
                          "the flock to move"));

    // Over the saver the pointer shows no pixel.
    moveTo(400, 300);
    EXPECT_TRUE(waitUntil([&] { return !cursorShows(); }, "the pointer hidden over the saver"));

    pressKeys({"a"});
    EXPECT_EQ(saver.waitForExit(generousTimeout), 0);
}

// As Windows starts it: no switch (the file's Configure entry), another
// switch, or /s while its saver runs opens nothing and ends at once.
TEST_F(SaverUnderWineTest, OpensNothingWithoutASwitchOrWhileItsSaverRuns) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-s"}, {"/x"}}) {
        ChildProcess& run = startSaver(arguments);
        EXPECT_EQ(run.waitForExit(generousTimeout), 0) << (arguments.empty() ? "" : arguments.front());
    }
    EXPECT_TRUE(x().mappedTopLevelsTitled(saverCaption).empty());

    ChildProcess& saver = startSaver({"/S"});
    Rect area;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(saverCaption, area));
    ChildProcess& second = startSaver({"/s"});
    EXPECT_EQ(second.waitForExit(generousTimeout), 0) << "a second saver";
    EXPECT_EQ(x().mappedTopLevelsTitled(saverCaption).size(), 1u);
    EXPECT_TRUE(saver.running());
    pressKeys({"a"});
    EXPECT_EQ(saver.waitForExit(generousTimeout), 0);
}

// A program that opens a window while the locked saver runs, as a mail
// client's notice might: under openbox its new window takes the keyboard
// focus and goes on top. The saver takes both back, and the keys typed
// meanwhile go to the saver (the first asks for the password) and to its
// unlock dialog, none to the other program.
TEST_F(SaverUnderWineTest, AnotherProgramsNewWindowGetsNoKeyAndStaysBelowTheLockedSaver) {
    const test::KnownEncoding& rahsia = test::knownEncodings[0];
    reg({"add", std::string(settingsKey) + "\\Tarv Screen Saver", "/v", "Katalaluan", "/t", "REG_SZ", "/d",
         rahsia.encoded, "/f"});
    reg({"add", desktopKey, "/v", "ScreenSaveUsePassword", "/t", "REG_DWORD", "/d", "1", "/f"});
    ChildProcess& saver = startSaver({"/s"});
    Rect area;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(saverCaption, area));
    ChildProcess& other = startWindowsProgram(testProgram("tarv_windows_probe"), {"/w"});
    ASSERT_TRUE(waitForLine(other, "shown"));
    pressKeys({"b", "c", "d"});
    Rect unlock;
    ASSERT_NO_FATAL_FAILURE(waitForWindow("KESELAMATAN", unlock));
    sleepFor(milliseconds(500));
    const std::string reached = outputOf(other);
    for (const char* key : {"key 66", "key 67", "key 68"})
        EXPECT_EQ(reached.find(key), std::string::npos) << key << " reached the other program:\n" << reached;
    // Its window's title bar (openbox's blue, at the top left, clear of the
    // unlock dialog in the middle) is not to be seen: the saver is back
    // above it.
    const auto isTitleBlue = [](Rgb p) { return p.b > 170 && p.r > 60 && p.g > 100 && p.r < p.b && p.g < p.b; };
    const Rect otherTitleBar{60, 36, 200, 30};
    EXPECT_TRUE(waitUntil([&] { return ScreenImage::grab(x().display(), otherTitleBar).count(isTitleBlue) == 0; },
                          "the saver back over the other program's window", milliseconds(5000)));

    // A topmost window of another program (white) gets no click either, and
    // the saver goes back over it.
    ChildProcess& onTop = startWindowsProgram(testProgram("tarv_windows_probe"), {"/t"});
    ASSERT_TRUE(waitForLine(onTop, "shown"));
    clickAt(200, 150);
    const auto isWhite = [](Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    EXPECT_TRUE(waitUntil([&] { return ScreenImage::grab(x().display(), {60, 60, 200, 150}).count(isWhite) == 0; },
                          "the saver back over the topmost window", milliseconds(5000)));
    sleepFor(milliseconds(300));
    EXPECT_EQ(outputOf(onTop).find("click"), std::string::npos) << "a click reached the topmost window";
    EXPECT_TRUE(saver.running());
}

TEST_F(SaverUnderWineTest, APasswordStoredByTheChangeDialogIsAskedForAndAWrongOneRefused) {
    const test::KnownEncoding& rahsia = test::knownEncodings[0];
    ChildProcess& change = startSaver({"/a", "0"});
    Rect dialog;
    ASSERT_NO_FATAL_FAILURE(waitForWindow("Tukar Kata Laluan", dialog));
    // No password yet: the old one's box is off; the new one's and its
    // repetition take the keys, Tab between them.
    clickIn(dialog, 1695 + 300, 690 + 165);
    typeText(rahsia.typed);
    pressKeys({"Tab"});
    typeText(rahsia.typed);
    clickIn(dialog, 330 + 607, 1725 + 195);  // Ok
    ASSERT_EQ(change.waitForExit(generousTimeout), 0);
    const std::string stored = reg({"query", std::string(settingsKey) + "\\Tarv Screen Saver", "/v", "Katalaluan"});
    EXPECT_NE(stored.find("REG_SZ    " + rahsia.encoded), std::string::npos) << stored;

    reg({"add", desktopKey, "/v", "ScreenSaveUsePassword", "/t", "REG_DWORD", "/d", "1", "/f"});
    ChildProcess& saver = startSaver({"/s"});
    Rect area;
    ASSERT_NO_FATAL_FAILURE(waitForWindow(saverCaption, area));
    // The first time a key opens the dialog, the second time a click: under
    // Wine with openbox the keyboard focus does not come back to the saver
    // when the dialog and its message close (Windows gives it to the
    // owner), and a person at the screen clicks.
    const auto askAndAnswer = [&](const std::string& typed, bool byKey) {
        if (byKey)
            pressKeys({"a"});
        else
            clickAt(700, 100);
        Rect unlock;
        ASSERT_NO_FATAL_FAILURE(waitForWindow("KESELAMATAN", unlock));
        clickIn(unlock, 1395 + 300, 1005 + 157);
        typeText(typed);
        clickIn(unlock, 1575 + 487, 1530 + 202);  // Terima
    };
    ASSERT_NO_FATAL_FAILURE(askAndAnswer("salah", true));
    // The box showed each character as "*", as any program reads the edit
    // control: its password style and character, set after it was made.
    const std::string edits = runWindowsProgram(testProgram("tarv_windows_probe"), {"edits", "KESELAMATAN"});
    EXPECT_NE(edits.find("edit 1 42\n"), std::string::npos) << edits;
    EXPECT_EQ(edits.find("edit 0"), std::string::npos) << edits;
    Rect refusal;
    ASSERT_NO_FATAL_FAILURE(waitForWindow("Katalaluan", refusal));
    EXPECT_TRUE(saver.running()) << "a wrong password ended the saver";
    pressKeys({"Return"});
    ASSERT_TRUE(waitUntil([&] { return x().mappedTopLevelsTitled("KESELAMATAN").empty(); },
                          "the unlock dialog to close after the refusal"));
    // After a wrong password the next attempt waits a second.
    sleepFor(milliseconds(1500));
    EXPECT_TRUE(saver.running());
    ASSERT_NO_FATAL_FAILURE(askAndAnswer(rahsia.typed, false));
    EXPECT_EQ(saver.waitForExit(generousTimeout), 0);
}

TEST_F(SaverUnderWineTest, TheAboutDialogEndsOnEnter) {
    ChildProcess& about = startSaver({"/c:1234"});
    Rect dialog;
    ASSERT_NO_FATAL_FAILURE(waitForWindow("Screensaver by QIM's", dialog));
    EXPECT_TRUE(about.running());
    // Under openbox a window that Wine shows may open without the focus; a
    // person clicks its title bar first.
    clickAt(dialog.x + dialog.width / 2, dialog.y - 8);
    pressKeys({"Return"});
    EXPECT_EQ(about.waitForExit(generousTimeout), 0);
}

TEST_F(SaverUnderWineTest, APreviewFillsItsHostsWindowAndEndsWithIt) {
    const std::string output = runWindowsProgram(testProgram("tarv_preview_host"), {windowsPath(saver_), "152", "112"});
    EXPECT_NE(output.find("child 152 112\n"), std::string::npos) << output;
    std::smatch ended;
    ASSERT_TRUE(std::regex_search(output, ended, std::regex("ended ([0-9]+) ([0-9]+)"))) << output;
    EXPECT_LE(std::stol(ended[1]), 400) << "ms from the host's DestroyWindow to the end";
    EXPECT_EQ(ended[2], "0") << "exit status";
}

}  // namespace
}  // namespace tarv::e2e
