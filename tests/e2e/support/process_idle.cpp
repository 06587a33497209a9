#include "tests/e2e/support/process_idle.h"

#include "tests/e2e/support/wait_until.h"
#include "tests/support/scoped_config_dir.h"

#include <filesystem>
#include <string>

namespace tarv::e2e {

namespace {

constexpr std::chrono::milliseconds sampleGap{10};

// The state letter of /proc/.../stat, after the parenthesised name (which
// may hold blanks and parentheses itself).
char threadState(const std::filesystem::path& stat) {
    const std::string text = test::readFile(stat);
    const size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

}  // namespace

bool processIdle(pid_t pid) {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error))
        if (threadState(task.path() / "stat") == 'R') return false;
    return !error;
}

::testing::AssertionResult waitUntilIdle(pid_t pid) {
    return waitUntil(
        [pid] {
            if (!processIdle(pid)) return false;
            sleepFor(sampleGap);
            return processIdle(pid);
        },
        "process " + std::to_string(pid) + " to be idle");
}

}  // namespace tarv::e2e
