#include "platform/store/settings_store.h"

#include "platform/store/standard_stores.h"

namespace tarv {

namespace {

SettingsBackEnd* installed = nullptr;

SettingsBackEnd& store() { return installed ? *installed : standardSettings(); }

}  // namespace

void installSettingsStore(SettingsBackEnd* backEnd) { installed = backEnd; }

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    return store().get(app, section, key, defaultValue);
}

bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    return store().save(app, section, key, value);
}

}  // namespace tarv
