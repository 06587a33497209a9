#include "password/stored_password.h"

#include "platform/store/settings_store.h"

namespace tarv {

namespace {

constexpr const char* kApp = "Tavuni";
constexpr const char* kSection = "Tarv Screen Saver";
constexpr const char* kKey = "Katalaluan";

}  // namespace

std::string ReadStoredPassword() { return GetSetting(kApp, kSection, kKey, ""); }

bool WriteStoredPassword(const std::string& encoded) { return SaveSetting(kApp, kSection, kKey, encoded); }

}  // namespace tarv
