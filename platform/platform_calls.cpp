#include "platform/platform_calls.h"

#include "platform/installed.h"

namespace tarv {

namespace {
PlatformCalls* installed = nullptr;
}

PlatformCalls& platformCalls() { return installedOrAbort(installed, "platform calls"); }

void installPlatformCalls(PlatformCalls* calls) { installed = calls; }

}  // namespace tarv
