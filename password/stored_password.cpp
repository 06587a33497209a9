#include "password/stored_password.h"

#include "platform/store/settings_store.h"

namespace tarv {

namespace {

constexpr const char* app = "Tavuni";
constexpr const char* section = "Tarv Screen Saver";
constexpr const char* key = "Katalaluan";

}  // namespace

std::string readStoredPassword() { return GetSetting(app, section, key, ""); }

bool writeStoredPassword(const std::string& encoded) { return SaveSetting(app, section, key, encoded); }

}  // namespace tarv
