// Settings files that are not what they should be: the saver still starts
// at once, covers the screen and holds the input, and says what is wrong in
// one line.
#include "platform/store/reg_file.h"
#include "platform/store/registry.h"
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/focused_window.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_config_dir.h"

#include <X11/keysym.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace tarv::e2e {
namespace {

// Far above a normal start; a saver that waits on a file for ever, or
// parses one for a minute, misses it by far.
constexpr std::chrono::seconds startBound{3};

const std::string protectionOn =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
    "\"ScreenSaveUsePassword\"=dword:00000001\n";

struct UnfitRegistry {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* told;
};

void PrintTo(const UnfitRegistry& c, std::ostream* os) { *os << c.name; }

class UnfitRegistryTest : public DisplayTest, public ::testing::WithParamInterface<UnfitRegistry> {
protected:
    test::ScopedConfigDir config;
};

TEST_P(UnfitRegistryTest, SaverStartsAtOnceAndTellsItInOneLine) {
    const std::filesystem::path file = registryFilePath();
    std::filesystem::create_directories(file.parent_path());
    GetParam().make(file);

    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(startSaver({{"XDG_CONFIG_HOME", config.path().string()}}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, startBound);

    const std::string error = saver().errorOutput();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().told), std::string::npos) << error;
    EXPECT_TRUE(saver().running());
}

std::string deepKeyPath() {
    std::string text = protectionOn + "[HKEY_CURRENT_USER";
    while (text.size() < 200'000) text += "\\k";
    return text + "]\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnfitRegistryTest,
    ::testing::Values(
        UnfitRegistry{"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "FIFO"},
        UnfitRegistry{"LinkToDevZero",
                      [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
                      "character device"},
        UnfitRegistry{"Oversized",
                      [](const auto& file) {
                          test::writeFile(file, protectionOn + std::string(maxRegFileBytes, ';') + "\n");
                      },
                      "larger than"},
        UnfitRegistry{"DeepKeyPath", [](const auto& file) { test::writeFile(file, deepKeyPath()); },
                      "deeper than 512 levels"}),
    test::caseName);

using UnreadablePasswordTest = ProtectedSaverEverywhereTest;

TEST_P(UnreadablePasswordTest, FifoInPlaceOfTheStoredPasswordStillLocksTheInput) {
    FocusedWindow other(x());
    ASSERT_TRUE(other.receivesAKey()) << "the test window must receive keys while no saver runs";

    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    const std::filesystem::path ini = config.path() / "Tavuni.ini";
    std::filesystem::remove(ini);
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(startSaver({{"XDG_CONFIG_HOME", config.path().string()}}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, startBound);
    const std::string error = saver().errorOutput();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find(ini.string()), std::string::npos) << error;

    other.takeFocus();  // only the saver's grab may keep the keys from it now
    EXPECT_TRUE(saverOnTop());
    // No password can be read, so the key ends the saver; it must reach the
    // saver and not the other client.
    pressKey(dpy(), XK_a);
    EXPECT_EQ(saver().waitForExit(), 0) << saver().errorOutput();
    EXPECT_EQ(other.keyPressesReceived(), 1) << "a key reached another client while the saver ran";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, UnreadablePasswordTest, ::testing::Values(false, true),
                         windowManagerName);

}  // namespace
}  // namespace tarv::e2e
