#include "tests/e2e/support/xvfb_server.h"

#include "tests/e2e/support/private_environment.h"
#include "tests/e2e/support/wait_until.h"
#include "tests/e2e/support/x_client.h"
#include "tests/support/scoped_config_dir.h"

#include <signal.h>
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
    if (options.windowManager) startWindowManager(options.which);
}

XvfbServer::~XvfbServer() {
    windowManagerProbe_.reset();
    resumeWindowManager();  // a stopped process would sit out its grace
    if (windowManager_) windowManager_->stop(stopGrace);
    if (server_) server_->stop(stopGrace);
}

void XvfbServer::startServer(const ServerOptions& options) {
    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    ChildOptions child;
    child.argv = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset"};
    for (int number = 0; number < options.screens; ++number)
        child.argv.insert(child.argv.end(), {"-screen", std::to_string(number), screen});
    child.environment = currentEnvironment();
    child.stderrPath = files_.path() / "xvfb.log";
    const std::string number = startReportingChild(child, server_);
    if (number.empty())
        throw std::runtime_error("Xvfb reported no display number; its log:\n" +
                                 test::readFile(child.stderrPath));
    displayName_ = ":" + number;
}

void XvfbServer::startWindowManager(WindowManager which) {
    ChildOptions child;
    if (which == WindowManager::openbox)
        child.argv = {"openbox", "--sm-disable"};
    else
        child.argv = {"fluxbox"};
    const std::string name = child.argv.front();
    child.environment = privateEnvironment(files_.path() / "home", displayName_);
    child.stderrPath = files_.path() / (name + ".log");
    windowManager_ = std::make_unique<ChildProcess>(child);

    windowManagerProbe_ = std::make_unique<XClient>(displayName_);
    XClient& client = *windowManagerProbe_;
    const auto announced =
        waitUntil([&] { return client.windowManagerRunning() || !windowManager_->running(); },
                  name + " to announce itself");
    if (!announced || !windowManager_->running())
        throw std::runtime_error(name + " did not start; its log:\n" + test::readFile(child.stderrPath));
    if (which == WindowManager::fluxbox) return awaitFraming(child.stderrPath.string());

    // openbox announces itself as soon as it has the root window, before it
    // reads its settings and theme and takes on the windows already mapped;
    // requests that reach it meanwhile (a map, a frame-extents request) are
    // lost. Its event loop answers a frame-extents request, and from then on
    // it deals with every request in the order they came: a probe window
    // asks again until it has its answer.
    //
    // The probe and its connection stay until the server ends. A connection
    // that ended would hand its ids on to the next one, the test's, whose
    // first window would get the probe's id while openbox may still hold
    // events about the probe (the requests asked again, its destruction):
    // under load such a window was framed at 1 x 1 in the corner instead of
    // where it asked to be.
    const Window probe = XCreateSimpleWindow(client.display(), client.root(), 0, 0, 1, 1, 0, 0, 0);
    const auto managing = waitUntil(
        [&] {
            if (client.hasFrameExtents(probe) || !windowManager_->running()) return true;
            client.requestFrameExtents(probe);
            return false;
        },
        "openbox to answer a request");
    if (!managing || !windowManager_->running())
        throw std::runtime_error("openbox does not answer requests; its log:\n" +
                                 test::readFile(child.stderrPath));
}

// fluxbox, too, announces itself before it takes on windows, and answers
// no frame request: a probe window is mapped until it is framed, then
// withdrawn. It stays, unmapped, for the server's life, as openbox's does.
void XvfbServer::awaitFraming(const std::string& log) {
    XClient& client = *windowManagerProbe_;
    const Window probe = XCreateSimpleWindow(client.display(), client.root(), 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(client.display(), probe);
    XSync(client.display(), False);
    const auto framed = waitUntil(
        [&] {
            return (client.topLevelAncestor(probe) != probe && client.viewable(probe)) ||
                   !windowManager_->running();
        },
        "fluxbox to frame a window");
    if (!framed || !windowManager_->running())
        throw std::runtime_error("fluxbox does not frame windows; its log:\n" + test::readFile(log));
    XWithdrawWindow(client.display(), probe, DefaultScreen(client.display()));
    XSync(client.display(), False);
    if (!waitUntil([&] { return client.topLevelAncestor(probe) == probe; }, "fluxbox to let the probe go"))
        throw std::runtime_error("fluxbox keeps a withdrawn window; its log:\n" + test::readFile(log));
}

void XvfbServer::pauseWindowManager() {
    if (!windowManager_ || windowManagerPaused_) return;
    kill(windowManager_->pid(), SIGSTOP);
    windowManagerPaused_ = true;
}

void XvfbServer::resumeWindowManager() {
    if (!windowManager_ || !windowManagerPaused_) return;
    kill(windowManager_->pid(), SIGCONT);
    windowManagerPaused_ = false;
}

}  // namespace tarv::e2e
