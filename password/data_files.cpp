#include "password/data_files.h"

#include "platform/store/config_dir.h"
#include "platform/store/registry.h"
#include "platform/store/settings_store.h"

namespace tarv {

std::filesystem::path RegistryFileIn(const std::filesystem::path& configFolder) {
    return configFolder / "tarv" / "registry.reg";
}

void UseTheUsersDataFiles() {
    SetRegistryFile(RegistryFileIn(UserConfigDir()));
    SetSettingsFolder(UserConfigDir());
}

}  // namespace tarv
