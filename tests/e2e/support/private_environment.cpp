#include "tests/e2e/support/private_environment.h"

#include <sys/stat.h>

namespace tarv::e2e {

Environment privateEnvironment(const std::filesystem::path& home, const std::string& display) {
    const auto config = home / ".config", cache = home / ".cache", runtime = home / "runtime";
    for (const auto& dir : {config, cache, runtime}) std::filesystem::create_directories(dir);
    chmod(runtime.c_str(), 0700);  // Qt refuses a runtime directory others may read

    Environment env = currentEnvironment();
    env["HOME"] = home.string();
    env["XDG_CONFIG_HOME"] = config.string();
    env["XDG_CACHE_HOME"] = cache.string();
    env["XDG_RUNTIME_DIR"] = runtime.string();
    env["DISPLAY"] = display;
    env.erase("WAYLAND_DISPLAY");
    // No bus unless the test gives one of its own: neither the caller's
    // session bus nor one that libdbus would start for every program
    // under test, which would outlive it.
    env["DBUS_SESSION_BUS_ADDRESS"] = noSessionBus;
    env.erase("AT_SPI_BUS_ADDRESS");
    return env;
}

}  // namespace tarv::e2e
