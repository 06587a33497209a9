#include "password/data_files.h"

#include "platform/store/config_dir.h"
#include "platform/store/registry.h"
#include "platform/store/settings_store.h"

namespace tarv {

std::filesystem::path registryFileIn(const std::filesystem::path& configFolder) {
    return configFolder / "tarv" / "registry.reg";
}

void useTheUsersDataFiles() {
    setRegistryFile(registryFileIn(userConfigDir()));
    setSettingsFolder(userConfigDir());
}

}  // namespace tarv
