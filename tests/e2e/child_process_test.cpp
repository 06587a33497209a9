// Nothing a test starts outlives it: a process that leaves its parent's
// group and session, as a daemon does, is still found, ended and reported.
#include "tests/e2e/support/child_process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tarv::e2e {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<ChildProcess> shell(const std::string& script) {
    ChildOptions options;
    options.argv = {"sh", "-c", script};
    options.environment = currentEnvironment();
    return std::make_unique<ChildProcess>(options);
}

TEST(ChildProcessTest, ADaemonLeftBehindIsEndedAndReported) {
    // The daemon writes its pid before the shell ends, so that it is known
    // to exist when the shell is gone.
    const auto pidFile = std::filesystem::temp_directory_path() /
                         ("tarv-daemon-" + std::to_string(::getpid()) + ".pid");
    auto child = shell("setsid sh -c 'echo $$ > " + pidFile.string() + "; exec sleep 60' & "
                       "while [ ! -s " + pidFile.string() + " ]; do sleep 0.01; done");
    ASSERT_EQ(child->waitForExit(30s), 0);
    EXPECT_NONFATAL_FAILURE(child.reset(), "left a process behind");
    std::ifstream in(pidFile);
    pid_t daemon = 0;
    in >> daemon;
    std::filesystem::remove(pidFile);
    ASSERT_GT(daemon, 0);
    EXPECT_NE(::kill(daemon, 0), 0) << "the daemon still runs";
}

TEST(ChildProcessTest, AProgramThatEndsItsChildrenLeavesNothingToReport) {
    auto child = shell("sleep 60 & kill $!; wait");
    ASSERT_EQ(child->waitForExit(30s), 0);
    child.reset();  // a failure here would fail the test
}

}  // namespace
}  // namespace tarv::e2e
