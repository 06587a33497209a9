#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

namespace tarv::e2e {

// No thread of the process is running or waiting for a CPU. An event
// loop that is idle has handled everything it was sent.
bool processIdle(pid_t pid);

// Waits until the process is idle in two samples in a row. On a loaded
// machine input sent faster than a client runs piles up, and a toolkit may
// then merge queued pointer moves into one; waiting here keeps each move
// an event of its own.
::testing::AssertionResult waitUntilIdle(pid_t pid);

}  // namespace tarv::e2e
