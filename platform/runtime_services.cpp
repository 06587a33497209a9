#include "platform/runtime_services.h"

#include "platform/installed.h"

namespace tarv {

namespace {
RuntimeServices* installed = nullptr;
}

RuntimeServices& runtimeServices() { return installedOrAbort(installed, "runtime services"); }

void installRuntimeServices(RuntimeServices* services) { installed = services; }

}  // namespace tarv
