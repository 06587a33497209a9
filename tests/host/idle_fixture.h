#pragma once

// tarv-idle on the test's private X server and session bus, for fixtures
// with and without a protected saver.
// Qt before Xlib, whose macros (Status, Bool) clash with it.
#include "tests/host/bus_client.h"

#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/private_environment.h"
#include "tests/e2e/support/session_bus.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/scoped_config_dir.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarv::e2e {

// The host's settings: tarv-idle on with this wait, protection as given.
std::string desktopSettings(int waitSeconds, bool usePassword = false);

// The first child process of the process (the saver tarv-idle runs); 0
// when it has none.
pid_t childOf(pid_t parent);

// `Base` is a DisplayTest with a `config` folder of its own.
template <class Base>
class IdleFixture : public Base {
protected:
    // Starts tarv-idle with this wait and waits until it serves the bus.
    void startIdle(int waitSeconds, bool usePassword = false) {
        this->config.writeRegistry(desktopSettings(waitSeconds, usePassword));
        idle = &launchIdle({});
        ASSERT_TRUE(waitUntil([&] { return client().serviceOwned() || !idle->running(); },
                              "tarv-idle to serve org.freedesktop.ScreenSaver"));
        ASSERT_TRUE(idle->running()) << idle->errorOutput();
    }

    TarvRun& launchIdle(const std::vector<std::string>& arguments) {
        return this->launchBesideTarv(
            "tarv-idle", arguments,
            {{"XDG_CONFIG_HOME", this->config.path().string()}, {"DBUS_SESSION_BUS_ADDRESS", bus.address()}});
    }

    bool saverShown() { return !this->x().mappedTopLevelsTitled(saverCaption).empty(); }

    // The saver stays away for the whole period.
    ::testing::AssertionResult noSaverFor(std::chrono::milliseconds period) {
        const auto end = std::chrono::steady_clock::now() + period;
        while (std::chrono::steady_clock::now() < end) {
            if (saverShown()) return ::testing::AssertionFailure() << "the saver appeared";
            sleepFor(std::chrono::milliseconds(50));
        }
        return ::testing::AssertionSuccess();
    }

    // Input through XTest, which the server counts as the user's.
    void touchThePointer() {
        static int step = 0;
        movePointerTo(this->dpy(), {100 + (++step % 50) * 3, 100});
    }

    // Runs a desktop's own client (xset, xdg-screensaver, dbus-send) on the
    // display and the bus under test; its exit status.
    std::optional<int> runClient(const std::vector<std::string>& argv) {
        Environment environment = privateEnvironment(clientHome.path(), this->displayName());
        environment["DBUS_SESSION_BUS_ADDRESS"] = bus.address();
        ChildProcess child({.argv = argv, .environment = environment});
        return child.waitForExit(generousTimeout);
    }

    // The server's screen-saver time-out, as `xset q` shows it.
    int serverTimeout() {
        int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
        XGetScreenSaver(this->dpy(), &timeout, &interval, &preferBlanking, &allowExposures);
        return timeout;
    }

    BusClient& client() {
        if (!client_) client_ = std::make_unique<BusClient>(bus.address());
        return *client_;
    }

    SessionBus bus;
    test::TempDir clientHome;
    TarvRun* idle = nullptr;
    std::unique_ptr<BusClient> client_;
};

class ConfiguredDisplayTest : public DisplayTest {
protected:
    test::ScopedConfigDir config;
};

}  // namespace tarv::e2e
