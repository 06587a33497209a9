#include "platform/forms/window_system_port.h"

#include "platform/installed.h"

namespace tarv::forms {

namespace {
WindowSystemPort* installed = nullptr;
}

WindowSystemPort& windowSystem() { return installedOrAbort(installed, "window system"); }

void installWindowSystem(WindowSystemPort* port) { installed = port; }

}  // namespace tarv::forms
