#include "tests/e2e/support/xvfb_server.h"

#include "tests/e2e/support/private_environment.h"
#include "tests/e2e/support/wait_until.h"
#include "tests/e2e/support/x_client.h"
#include "tests/support/scoped_config_dir.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace tarv::e2e {

namespace {

constexpr std::chrono::seconds stopGrace{5};

// Reads one line from the descriptor, giving up at the deadline or when the
// writer closes it without a line.
std::string readLine(int fd, std::chrono::milliseconds timeout) {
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

}  // namespace

XvfbServer::XvfbServer(const ServerOptions& options) {
    startServer(options);
    if (options.windowManager) startWindowManager();
}

XvfbServer::~XvfbServer() {
    if (windowManager_) windowManager_->stop(stopGrace);
    if (server_) server_->stop(stopGrace);
}

void XvfbServer::startServer(const ServerOptions& options) {
    int fds[2];
    if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    ChildOptions child;
    child.argv = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    child.environment = currentEnvironment();
    child.stderrPath = files_.path() / "xvfb.log";
    child.passFd = fds[1];
    try {
        server_ = std::make_unique<ChildProcess>(child);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    close(fds[1]);
    const std::string number = readLine(fds[0], generousTimeout);
    close(fds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb reported no display number; its log:\n" +
                                 test::ReadFile(child.stderrPath));
    displayName_ = ":" + number;
}

void XvfbServer::startWindowManager() {
    ChildOptions child;
    child.argv = {"openbox", "--sm-disable"};
    child.environment = privateEnvironment(files_.path() / "home", displayName_);
    child.stderrPath = files_.path() / "openbox.log";
    windowManager_ = std::make_unique<ChildProcess>(child);

    XClient client(displayName_);
    const auto ready = waitUntil([&] { return client.windowManagerRunning() || !windowManager_->running(); },
                                 "openbox to manage the screen");
    if (!ready || !windowManager_->running())
        throw std::runtime_error("openbox did not start; its log:\n" + test::ReadFile(child.stderrPath));
}

}  // namespace tarv::e2e
