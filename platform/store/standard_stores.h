#pragma once

// The stores that the calls use until start-up or a test installs others:
// each build defines them with its own back ends (the files on Linux, the
// system's registry on Windows).

#include "platform/store/registry.h"
#include "platform/store/settings_store.h"

namespace tarv {

RegistryBackEnd& standardRegistry();
SettingsBackEnd& standardSettings();

}  // namespace tarv
