#pragma once

#include "tests/e2e/support/child_process.h"
#include "tests/e2e/support/wait_until.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarv::e2e {

// One run of the real tarv binary on the display under test, with a
// private home and settings directory of its own and Qt left to choose its
// platform as it would on a desktop.
class TarvRun {
public:
    TarvRun(const std::string& displayName, const std::vector<std::string>& arguments,
            const Environment& extraEnvironment = {});
    // Another program of the build, one that sits beside tarv (the host's).
    TarvRun(const std::filesystem::path& program, const std::string& displayName,
            const std::vector<std::string>& arguments, const Environment& extraEnvironment = {});
    ~TarvRun();  // kills the program if it still runs

    pid_t pid() const { return process_->pid(); }
    std::chrono::steady_clock::time_point startedAt() const { return process_->startedAt(); }
    bool running() { return process_->running(); }
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = generousTimeout) {
        return process_->waitForExit(timeout);
    }
    std::string errorOutput() const;  // all it wrote to stderr so far
    const std::filesystem::path& home() const { return home_.path(); }

    // Sends the signal to the program alone, not to what it started.
    void signal(int number);

private:
    test::TempDir home_;
    std::unique_ptr<ChildProcess> process_;
};

// A program of the build beside tarv, e.g. "tarv-idle".
std::filesystem::path programBesideTarv(const std::string& name);

}  // namespace tarv::e2e
