// The Windows build's window calls under Wine, made by a probe program the
// way the forms make them: the preview's child in a host's window and its
// end with the host, the running saver told from a window that only has
// its caption, and the switching keys held back while a saver runs.
#include "tests/e2e/support/wait_until.h"
#include "tests/e2e/support/wine_test.h"

#include <chrono>
#include <regex>
#include <sstream>
#include <string>

namespace tarv::e2e {
namespace {

using std::chrono::milliseconds;

// The bound a host may rely on: the probe looks at every 200 ms tick, and
// the rest is slack for a loaded machine.
constexpr long endBoundMs = 400;

bool hasLine(const std::string& output, const std::string& line) {
    std::istringstream lines(output);
    for (std::string got; std::getline(lines, got);)
        if (got == line) return true;
    return false;
}

class WindowsCallsTest : public WineTest {
protected:
    std::filesystem::path probe() const { return testProgram("tarv_windows_probe"); }
};

TEST_F(WindowsCallsTest, APreviewsChildTakesTheHostsClientSizeAndEndsWithItsWindow) {
    for (const auto& [width, height] : {std::pair{152, 112}, std::pair{320, 200}}) {
        const std::string size = std::to_string(width) + ' ' + std::to_string(height);
        const std::string output =
            runWindowsProgram(testProgram("tarv_preview_host"),
                              {windowsPath(probe()), std::to_string(width), std::to_string(height)});
        EXPECT_TRUE(hasLine(output, "host " + size)) << output;
        EXPECT_TRUE(hasLine(output, "child " + size)) << output;
        std::smatch ended;
        ASSERT_TRUE(std::regex_search(output, ended, std::regex("ended ([0-9]+) ([0-9]+)"))) << output;
        EXPECT_LE(std::stol(ended[1]), endBoundMs) << "ms from the host's DestroyWindow to the end";
        EXPECT_EQ(ended[2], "0") << "exit status";
    }
}

TEST_F(WindowsCallsTest, OnlyTheFullScreenWindowOfThisProgramIsARunningSaver) {
    // The caption on an ordinary window is found, but is no saver.
    ChildProcess& ordinary = startWindowsProgram(probe(), {"/w"});
    ASSERT_TRUE(waitForLine(ordinary, "shown"));
    std::string found = runWindowsProgram(probe(), {"find"});
    EXPECT_TRUE(hasLine(found, "window 1")) << found;
    EXPECT_TRUE(hasLine(found, "running 0")) << found;
    pressKeys({"q"});
    ASSERT_TRUE(ordinary.waitForExit(generousTimeout).has_value());

    // Nor is a full-screen window of another program with the caption.
    const auto impostor = windowsBuild() / "tests" / "e2e" / "wine" / "impostor.exe";
    std::filesystem::copy_file(probe(), impostor, std::filesystem::copy_options::overwrite_existing);
    ChildProcess& other = startWindowsProgram(impostor, {"/s"});
    ASSERT_TRUE(waitForLine(other, "shown"));
    found = runWindowsProgram(probe(), {"find"});
    EXPECT_TRUE(hasLine(found, "running 0")) << found;
    pressKeys({"q"});
    ASSERT_TRUE(other.waitForExit(generousTimeout).has_value());
    std::filesystem::remove(impostor);

    ChildProcess& saver = startWindowsProgram(probe(), {"/s"});
    ASSERT_TRUE(waitForLine(saver, "shown"));
    found = runWindowsProgram(probe(), {"find"});
    EXPECT_TRUE(hasLine(found, "running 1")) << found;
    EXPECT_TRUE(hasLine(found, "rect 0 0 800 600")) << found;
    pressKeys({"q"});
    EXPECT_EQ(saver.waitForExit(generousTimeout), 0);
}

// Ctrl+Esc and the Windows keys; Alt+Tab and Alt+Esc are openbox's own here
// and never reach Wine, so only a real Windows shows those held back.
TEST_F(WindowsCallsTest, TheSwitchingKeysReachNoWindowWhileASaverRuns) {
    const std::vector<std::string> keys = {"super", "Super_R", "ctrl+Escape", "a", "q"};
    const auto keysThatArrived = [&](const char* mode) {
        ChildProcess& probeRun = startWindowsProgram(probe(), {mode});
        EXPECT_TRUE(waitForLine(probeRun, "shown"));
        pressKeys(keys);
        EXPECT_EQ(probeRun.waitForExit(generousTimeout), 0) << mode;
        return outputOf(probeRun);
    };
    const std::string withoutSaver = keysThatArrived("/w");
    EXPECT_TRUE(hasLine(withoutSaver, "key 91")) << "the left Windows key, with nothing held back:\n" << withoutSaver;
    EXPECT_TRUE(hasLine(withoutSaver, "key 27")) << withoutSaver;

    const std::string whileSaverRuns = keysThatArrived("/s");
    EXPECT_FALSE(hasLine(whileSaverRuns, "no keyboard hook")) << whileSaverRuns;
    for (const char* held : {"key 91", "key 92", "key 27"})
        EXPECT_FALSE(hasLine(whileSaverRuns, held)) << held << " arrived:\n" << whileSaverRuns;
    EXPECT_TRUE(hasLine(whileSaverRuns, "key 65")) << "a letter still does:\n" << whileSaverRuns;
}

}  // namespace
}  // namespace tarv::e2e
