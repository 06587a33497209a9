#include "tests/e2e/support/child_process.h"

#include "tests/e2e/support/wait_until.h"

#include <poll.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace tarv::e2e {

namespace {

constexpr std::chrono::milliseconds pollInterval{10};

std::string resolveProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    throw std::runtime_error("program not found in PATH: " + name);
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// The children that a ChildProcess owns; any other child of this process is
// an orphan of one of theirs, handed to us as the subreaper.
std::set<pid_t>& ownedChildren() {
    static std::set<pid_t> owned;
    return owned;
}

// Whatever a program under test starts and leaves behind, a daemon in a
// session of its own too, becomes this process's child rather than init's,
// so that it can be found and ended.
void becomeSubreaper() {
    static const int error = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0 ? 0 : errno;
    if (error) throw std::system_error(error, std::generic_category(), "prctl(PR_SET_CHILD_SUBREAPER)");
}

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// This process's children that no ChildProcess owns, with their command lines.
std::vector<std::pair<pid_t, std::string>> orphans() {
    std::vector<std::pair<pid_t, std::string>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // "pid (command) state ppid ...": the command may hold blanks and parentheses.
        const std::string stat = readWhole(entry.path() / "stat");
        const size_t end = stat.rfind(')');
        if (end == std::string::npos) continue;
        std::istringstream rest(stat.substr(end + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        const pid_t pid = std::stoi(name);
        if (parent != getpid() || ownedChildren().count(pid)) continue;
        std::string command = readWhole(entry.path() / "cmdline");
        std::replace(command.begin(), command.end(), '\0', ' ');
        found.emplace_back(pid, command.empty() ? stat.substr(0, end + 1) : command);
    }
    return found;
}

// Once no program under test is left, nothing they started may be either:
// an orphan gets a moment to end by itself (its display is gone), then it
// is killed and reported.
void endOrphans() {
    std::vector<std::pair<pid_t, std::string>> left;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        left = orphans();
        for (auto it = left.begin(); it != left.end();) {
            if (waitpid(it->first, nullptr, WNOHANG) == it->first) it = left.erase(it);  // a zombie, now reaped
            else ++it;
        }
        if (left.empty() || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(pollInterval);
    }
    for (const auto& [pid, command] : left) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ADD_FAILURE() << "a program under test left a process behind: " << pid << " " << command;
    }
}

int openForWriting(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + path.string());
    return fd;
}

}  // namespace

Environment currentEnvironment() {
    Environment result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos) result[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return result;
}

ChildProcess::ChildProcess(const ChildOptions& options) {
    if (options.argv.empty()) throw std::invalid_argument("ChildProcess: empty argv");
    // Everything the child needs is prepared here: after fork it may only
    // make async-signal-safe calls.
    const std::string program = resolveProgram(options.argv.front());
    std::vector<std::string> args = options.argv;
    std::vector<std::string> env;
    for (const auto& [name, value] : options.environment) env.push_back(name + "=" + value);
    std::vector<char*> argp = pointers(args), envp = pointers(env);
    const int out = openForWriting(options.stdoutPath);
    const int err = openForWriting(options.stderrPath);
    // Closed by the exec: its end tells when the program began.
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");

    becomeSubreaper();
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);
        // A test killed for its time-out must not leave servers behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, STDIN_FILENO);
        int firstFree = 3;
        if (options.passFd >= 0) {
            if (options.passFd != 3) dup2(options.passFd, 3);
            fcntl(3, F_SETFD, 0);
            firstFree = 4;
        }
        if (started[1] != firstFree) {
            dup2(started[1], firstFree);
            fcntl(firstFree, F_SETFD, FD_CLOEXEC);
        }
        closefrom(firstFree + 1);
        execve(program.c_str(), argp.data(), envp.data());
        _exit(127);
    }
    const int forkError = errno;
    close(out);
    close(err);
    close(started[1]);
    if (pid_ < 0) {
        close(started[0]);
        throw std::system_error(forkError, std::generic_category(), "fork");
    }
    ownedChildren().insert(pid_);
    setpgid(pid_, pid_);  // also here, so that the group exists before fork returns to us
    pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));  // glibc 2.36's header declares it without C linkage
    char none = 0;
    while (read(started[0], &none, 1) < 0 && errno == EINTR) {
    }
    startedAt_ = std::chrono::steady_clock::now();
    close(started[0]);
}

ChildProcess::~ChildProcess() {
    if (!reap(WNOHANG)) {
        killGroup(SIGKILL);
        reap(0);
    }
    if (pidFd_ >= 0) close(pidFd_);
    ownedChildren().erase(pid_);
    if (ownedChildren().empty()) endOrphans();
}

bool ChildProcess::running() { return !reap(WNOHANG); }

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!reap(WNOHANG)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        if (pidFd_ < 0) {
            std::this_thread::sleep_for(std::min(left, pollInterval));
            continue;
        }
        pollfd ended{pidFd_, POLLIN, 0};
        poll(&ended, 1, static_cast<int>(left.count()) + 1);
    }
    return status_;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
    if (reap(WNOHANG)) return;
    killGroup(SIGTERM);
    if (waitForExit(grace)) return;
    killGroup(SIGKILL);
    reap(0);
}

bool ChildProcess::reap(int options) {
    if (status_) return true;
    int raw = 0;
    const pid_t result = waitpid(pid_, &raw, options);
    if (result == 0) return false;
    if (result < 0) {
        status_ = -1;  // not our child any more: nothing left to wait for
        return true;
    }
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
}

void ChildProcess::killGroup(int signal) { kill(-pid_, signal); }

std::string readLineFrom(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return {};
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got <= 0) return {};
        if (c == '\n') return line;
        line += c;
    }
}

std::string startReportingChild(ChildOptions options, std::unique_ptr<ChildProcess>& child) {
    int fds[2];
    if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    options.passFd = fds[1];
    try {
        child = std::make_unique<ChildProcess>(options);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    close(fds[1]);
    const std::string line = readLineFrom(fds[0], generousTimeout);
    close(fds[0]);
    return line;
}

}  // namespace tarv::e2e
