#include "tests/e2e/support/session_bus.h"

#include <stdexcept>

namespace tarv::e2e {

SessionBus::SessionBus() {
    ChildOptions child;
    child.argv = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"};
    child.environment = currentEnvironment();
    address_ = startReportingChild(child, daemon_);
    if (address_.empty()) throw std::runtime_error("dbus-daemon reported no address");
}

SessionBus::~SessionBus() { daemon_->stop(std::chrono::seconds(5)); }

}  // namespace tarv::e2e
