// Each program run by a user without a session bus starts none: libdbus
// would start one through dbus-launch (found on PATH) for Qt's
// accessibility bridge or tarv-idle's service, and that daemon outlives
// the program. A stand-in dbus-launch on PATH tells whether it was asked.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/private_environment.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_config_dir.h"
#include "tests/support/temp_dir.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tarv::e2e {
namespace {

using namespace std::chrono_literals;

struct Program {
    const char* name;
    const char* executable;  // beside tarv in the build
    std::vector<std::string> arguments;
    const char* windowTitle;  // mapped once it runs; none for tarv-idle
};

void PrintTo(const Program& program, std::ostream* os) { *os << program.name; }

class NoSessionBusTest : public DisplayTest, public ::testing::WithParamInterface<Program> {};

TEST_P(NoSessionBusTest, StartsNoBusDaemon) {
    const Program& program = GetParam();
    test::TempDir home, bin;
    const auto launchLog = bin.path() / "dbus-launch.log";
    {
        std::ofstream standIn(bin.path() / "dbus-launch");
        standIn << "#!/bin/sh\necho \"$*\" >> '" << launchLog.string() << "'\nexit 1\n";
    }
    chmod((bin.path() / "dbus-launch").c_str(), 0700);

    ChildOptions options;
    options.argv = {programBesideTarv(program.executable).string()};
    options.argv.insert(options.argv.end(), program.arguments.begin(), program.arguments.end());
    options.environment = privateEnvironment(home.path(), displayName());
    options.environment.erase("DBUS_SESSION_BUS_ADDRESS");
    options.environment.erase("QT_QPA_PLATFORM");
    options.environment["PATH"] = bin.path().string() + ":" + options.environment["PATH"];
    options.stderrPath = home.path() / "stderr.txt";
    ChildProcess child(options);

    if (program.windowTitle) {
        Window window = 0;
        ASSERT_NO_FATAL_FAILURE(waitForWindow(program.windowTitle, window));
    } else {
        ASSERT_TRUE(waitUntil([&] { return test::readFile(options.stderrPath).find("no session bus") !=
                                           std::string::npos; },
                              "tarv-idle to say it has no session bus"));
    }
    // The bridge connects as the application starts; give a late one time.
    sleepFor(500ms);
    EXPECT_TRUE(child.running()) << test::readFile(options.stderrPath);
    child.stop(5s);
    EXPECT_FALSE(std::filesystem::exists(launchLog)) << "dbus-launch " << test::readFile(launchLog);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NoSessionBusTest,
    ::testing::Values(Program{"Saver", "tarv", {"/S"}, saverCaption},
                      Program{"AboutDialog", "tarv", {"/C"}, "Screensaver by QIM's"},
                      Program{"Settings", "tarv-settings", {}, "Screen Saver"},
                      Program{"Idle", "tarv-idle", {}, nullptr}),
    test::caseName);

}  // namespace
}  // namespace tarv::e2e
