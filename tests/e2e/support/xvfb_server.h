#pragma once

#include "tests/e2e/support/child_process.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <string>

namespace tarv::e2e {

class XClient;

// openbox answers a request for a window's frame before it maps the
// window; fluxbox advertises the request but never answers it, and tells
// the frame only once the window is up.
enum class WindowManager { openbox, fluxbox };

struct ServerOptions {
    int width = 800;
    int height = 600;
    bool windowManager = false;  // started once the server is up
    int screens = 1;             // X screens of that size, the first the default
    WindowManager which = WindowManager::openbox;
};

// A private X server for one test. Xvfb picks a free display number itself
// and reports it (-displayfd), so tests running in parallel never collide.
class XvfbServer {
public:
    explicit XvfbServer(const ServerOptions& options = {});
    ~XvfbServer();  // the window manager first, then the server
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& displayName() const { return displayName_; }  // ":N"

    // Holds the window manager's process still, as a loaded machine may,
    // and lets it go on; it goes on at the latest when the server ends.
    void pauseWindowManager();
    void resumeWindowManager();

private:
    void startServer(const ServerOptions& options);
    void startWindowManager(WindowManager which);
    void awaitFraming(const std::string& log);

    test::TempDir files_;  // logs, and the window manager's private home
    std::string displayName_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    // The connection that saw the window manager start, with its probe
    // window, kept for the server's life: see startWindowManager().
    std::unique_ptr<XClient> windowManagerProbe_;
    bool windowManagerPaused_ = false;
};

}  // namespace tarv::e2e
