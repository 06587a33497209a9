#pragma once

#include "tests/e2e/support/child_process.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <string>

namespace tarv::e2e {

// A private Wayland session for one test: weston on its headless back end
// with Xwayland, in a runtime folder of its own. Xwayland starts when the
// first X client connects, as on a desktop.
class WestonServer {
public:
    WestonServer();  // throws when weston does not come up
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    // Xwayland's display, ":N", and the compositor's socket in the runtime
    // folder (WAYLAND_DISPLAY).
    const std::string& displayName() const { return displayName_; }
    const std::string& waylandDisplay() const { return waylandDisplay_; }
    std::filesystem::path runtimeFolder() const { return files_.path() / "runtime"; }

private:
    test::TempDir files_;
    std::string displayName_;
    std::string waylandDisplay_ = "wayland-tarv";
    std::unique_ptr<ChildProcess> weston_;
};

}  // namespace tarv::e2e
