#include "tests/e2e/support/xvfb_server.h"

#include "tests/e2e/support/private_environment.h"
#include "tests/e2e/support/wait_until.h"
#include "tests/e2e/support/x_client.h"
#include "tests/support/scoped_config_dir.h"

#include <unistd.h>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace tarv::e2e {

namespace {

constexpr std::chrono::seconds stopGrace{5};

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
    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    ChildOptions child;
    child.argv = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    child.environment = currentEnvironment();
    child.stderrPath = files_.path() / "xvfb.log";
    const std::string number = startReportingChild(child, server_);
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
