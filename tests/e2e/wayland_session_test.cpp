// On a Wayland session (weston with Xwayland) the X server's grabs hold
// only X clients: the saver refuses to look locked there, and tarv-idle
// does not trust the X server's idle time.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/protected_saver.h"
#include "tests/e2e/support/weston_server.h"
#include "tests/support/scoped_config_dir.h"

#include <optional>
#include <string>

namespace tarv::e2e {
namespace {

bool says(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

// The refusal names Wayland and points at the session's own locker, on
// one line.
::testing::AssertionResult refusedToLock(TarvRun& run) {
    const std::optional<int> status = run.waitForExit();
    const std::string output = run.errorOutput();
    if (!status) return ::testing::AssertionFailure() << "still running; stderr:\n" << output;
    if (*status == 0) return ::testing::AssertionFailure() << "ended with status 0; stderr:\n" << output;
    if (!says(output, "Wayland") || !says(output, "the session's own screen locker"))
        return ::testing::AssertionFailure() << "no word of Wayland and of the session's locker:\n" << output;
    if (output.find('\n') != output.size() - 1)
        return ::testing::AssertionFailure() << "not one line:\n" << output;
    return ::testing::AssertionSuccess();
}

class WaylandSessionTest : public ::testing::Test {
protected:
    TarvRun& launch(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
        runs_.push_back(std::make_unique<TarvRun>(program, weston_.displayName(), arguments,
                                                  Environment{{"XDG_CONFIG_HOME", config.path().string()}}));
        return *runs_.back();
    }
    TarvRun& launchTarv(const std::vector<std::string>& arguments) {
        return launch(programBesideTarv("tarv"), arguments);
    }

    void TearDown() override {
        if (HasFailure())
            for (auto& run : runs_) std::cerr << "stderr of a run:\n" << run->errorOutput();
        runs_.clear();
    }

    WestonServer weston_;
    XClient x{weston_.displayName()};  // the first X client: Xwayland starts now
    test::ScopedConfigDir config;
    std::vector<std::unique_ptr<TarvRun>> runs_;
};

TEST_F(WaylandSessionTest, TheSaverWithProtectionOnRefusesBeforeAnyWindowMaps) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    x.watchTopLevelMaps();
    TarvRun& saver = launchTarv({"/S"});
    EXPECT_TRUE(refusedToLock(saver));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            saver.startedAt());
    RecordProperty("refusal_ms", static_cast<int>(took.count()));
    EXPECT_EQ(x.topLevelMapsSeen(), 0) << "a window mapped before the refusal";
}

TEST_F(WaylandSessionTest, WithoutProtectionTheSaverRunsAsAPlainScreenSaver) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    config.writeRegistry(
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
        "\"ScreenSaveUsePassword\"=dword:00000000\n");
    TarvRun& saver = launchTarv({"/S"});
    EXPECT_TRUE(waitUntil([&] { return !x.mappedTopLevelsTitled(saverCaption).empty() || !saver.running(); },
                          "the saver window"));
    EXPECT_TRUE(saver.running()) << saver.errorOutput();
}

TEST_F(WaylandSessionTest, TarvIdleSaysOnceThatItCannotWatchTheIdleTimeAndStartsNothing) {
    x.watchTopLevelMaps();
    TarvRun& idle = launch(programBesideTarv("tarv-idle"), {});
    EXPECT_EQ(idle.waitForExit(), 0);
    const std::string output = idle.errorOutput();
    EXPECT_TRUE(says(output, "cannot watch the session's idle time on Wayland")) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "not one line:\n" << output;
    EXPECT_EQ(x.topLevelMapsSeen(), 0);
}

TEST_F(WaylandSessionTest, TarvIdleLockRunsTheSaverWhichRefusesToLock) {
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    x.watchTopLevelMaps();
    TarvRun& lock = launch(programBesideTarv("tarv-idle"), {"--lock"});
    EXPECT_TRUE(refusedToLock(lock));
    EXPECT_EQ(x.topLevelMapsSeen(), 0);
}

// A Wayland session that the X server does not show: the environment
// names it.
using WaylandEnvironmentTest = DisplayTest;

TEST_F(WaylandEnvironmentTest, TheSaverWithProtectionOnRefusesWhenTheSessionTypeIsWayland) {
    test::ScopedConfigDir config;
    ASSERT_NO_FATAL_FAILURE(writeProtection(config, "rahsia"));
    x().watchTopLevelMaps();
    TarvRun& saver = launch({"/S"}, {{"XDG_CONFIG_HOME", config.path().string()},
                                     {"WAYLAND_DISPLAY", "wayland-0"},
                                     {"XDG_SESSION_TYPE", "wayland"}});
    EXPECT_TRUE(refusedToLock(saver));
    EXPECT_EQ(x().topLevelMapsSeen(), 0);
}

}  // namespace
}  // namespace tarv::e2e
