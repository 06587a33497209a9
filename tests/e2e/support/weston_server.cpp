#include "tests/e2e/support/weston_server.h"

#include "tests/e2e/support/wait_until.h"
#include "tests/support/scoped_config_dir.h"

#include <signal.h>
#include <sys/stat.h>
#include <regex>
#include <stdexcept>

namespace tarv::e2e {

namespace {

constexpr std::chrono::seconds stopGrace{5};

// weston tells in its log where its Xwayland listens.
std::string xwaylandDisplayIn(const std::string& log) {
    static const std::regex listening("xserver listening on display (:[0-9]+)");
    std::smatch match;
    return std::regex_search(log, match, listening) ? match[1].str() : std::string();
}

}  // namespace

WestonServer::WestonServer() {
    std::filesystem::create_directories(runtimeFolder());
    chmod(runtimeFolder().c_str(), 0700);
    const auto log = files_.path() / "weston.log";
    ChildOptions child;
    child.argv = {"weston", "--backend=headless-backend.so", "--xwayland", "--socket=" + waylandDisplay_,
                  "--idle-time=0", "--width=800", "--height=600", "--log=" + log.string()};
    child.environment = currentEnvironment();
    child.environment["XDG_RUNTIME_DIR"] = runtimeFolder().string();
    child.environment["HOME"] = files_.path().string();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) child.environment.erase(name);
    child.stderrPath = files_.path() / "weston.stderr";
    weston_ = std::make_unique<ChildProcess>(child);
    const auto up = waitUntil(
        [&] {
            displayName_ = xwaylandDisplayIn(test::readFile(log));
            return !displayName_.empty() || !weston_->running();
        },
        "weston to open its X display");
    if (!up || displayName_.empty())
        throw std::runtime_error("weston did not open an X display; its log:\n" + test::readFile(log) +
                                 test::readFile(child.stderrPath));
}

WestonServer::~WestonServer() {
    // weston alone first: it ends Xwayland and takes away the display's
    // sockets and lock file, which a signal to the whole group at once
    // would leave behind.
    ::kill(weston_->pid(), SIGTERM);
    weston_->waitForExit(stopGrace);
    weston_->stop(stopGrace);
}

}  // namespace tarv::e2e
