#include "tests/e2e/support/wait_until.h"

#include <thread>

namespace tarv::e2e {

namespace {
constexpr std::chrono::milliseconds pollInterval{25};
}

::testing::AssertionResult waitUntil(const std::function<bool()>& condition, const std::string& what,
                                     std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return ::testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() >= deadline)
            return ::testing::AssertionFailure()
                   << "gave up after " << timeout.count() << " ms waiting for " << what;
        std::this_thread::sleep_for(pollInterval);
    }
}

void sleepFor(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace tarv::e2e
