#include "tests/e2e/support/session_bus.h"

#include "tests/e2e/support/wait_until.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace tarv::e2e {

SessionBus::SessionBus() {
    int fds[2];
    if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    ChildOptions child;
    child.argv = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"};
    child.environment = currentEnvironment();
    child.passFd = fds[1];
    try {
        daemon_ = std::make_unique<ChildProcess>(child);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    close(fds[1]);
    address_ = readLineFrom(fds[0], generousTimeout);
    close(fds[0]);
    if (address_.empty()) throw std::runtime_error("dbus-daemon reported no address");
}

SessionBus::~SessionBus() { daemon_->stop(std::chrono::seconds(5)); }

}  // namespace tarv::e2e
