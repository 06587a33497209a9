#include "platform/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace tarv {

namespace {

// The address libdbus knows as "no bus": it fails to connect without
// looking further.
constexpr const char* noBus = "disabled:";

// Where libdbus looks for the user's bus when no address is given.
bool userBusSocketExists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat status{};
    return stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

bool useNoSessionBusUnlessTheUserHasOne() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return std::string(address) != noBus;
    if (userBusSocketExists()) return true;
    setenv("DBUS_SESSION_BUS_ADDRESS", noBus, 1);
    return false;
}

}  // namespace tarv
