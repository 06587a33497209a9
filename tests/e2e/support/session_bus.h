#pragma once

#include "tests/e2e/support/child_process.h"

#include <memory>
#include <string>

namespace tarv::e2e {

// A private D-Bus session bus for one test (dbus-daemon --session), so that
// names taken by the programs under test never meet the user's desktop.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS.
    const std::string& address() const { return address_; }

private:
    std::string address_;
    std::unique_ptr<ChildProcess> daemon_;
};

}  // namespace tarv::e2e
