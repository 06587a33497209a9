#pragma once

#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarv::e2e {

using Environment = std::map<std::string, std::string>;

// The environment of this process, to start children from.
Environment currentEnvironment();

struct ChildOptions {
    std::vector<std::string> argv;  // argv[0] is looked up in PATH unless it holds a '/'
    Environment environment;
    std::filesystem::path stdoutPath = "/dev/null";
    std::filesystem::path stderrPath = "/dev/null";
    int passFd = -1;  // handed to the child as its descriptor 3
};

// A child in a process group of its own, so that it and whatever it starts
// can be ended together, also when a test fails half-way.
class ChildProcess {
public:
    explicit ChildProcess(const ChildOptions& options);
    ~ChildProcess();  // ends the group at once if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // When the program began: the moment its exec succeeded, after the
    // set-up and the fork, which are this side's and take their time on a
    // loaded machine.
    std::chrono::steady_clock::time_point startedAt() const { return startedAt_; }
    bool running();

    // The exit status, or 128 + the signal number for a killed child;
    // nullopt when it still runs after the timeout. It returns as soon as
    // the child has ended, not at the next tick of a poll.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    // SIGTERM to the group, SIGKILL after the grace period.
    void stop(std::chrono::milliseconds grace);

private:
    bool reap(int options);
    void killGroup(int signal);

    pid_t pid_ = -1;
    int pidFd_ = -1;  // readable once the child has ended
    std::chrono::steady_clock::time_point startedAt_;
    std::optional<int> status_;
};

// Reads one line from the descriptor, giving up at the deadline or when the
// writer closes it without a line (then empty).
std::string readLineFrom(int fd, std::chrono::milliseconds timeout);

// Starts a server that reports where it listens (a display number, a bus
// address) as one line on its descriptor 3, and returns that line; empty
// when none came within the generous timeout.
std::string startReportingChild(ChildOptions options, std::unique_ptr<ChildProcess>& child);

}  // namespace tarv::e2e
