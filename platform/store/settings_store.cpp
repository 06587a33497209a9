#include "platform/store/settings_store.h"

#include "platform/store/config_dir.h"
#include "platform/store/owner_only_file.h"

#include <QSettings>
#include <QString>

namespace tarv {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

QString ToQt(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

std::optional<std::filesystem::path> SettingsFilePath(const std::string& app) {
    if (app.empty() || app == "." || app == ".." ||
        app.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        return std::nullopt;
    }
    return UserConfigDir() / (app + ".ini");
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    const auto file = SettingsFilePath(app);
    std::error_code error;
    if (!file || !std::filesystem::exists(*file, error)) return defaultValue;
    QSettings settings(ToQt(*file), QSettings::IniFormat);
    settings.beginGroup(ToQt(section));
    const QVariant value = settings.value(ToQt(key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    const auto file = SettingsFilePath(app);
    if (!file || section.empty() || key.empty() || !MakeOwnerOnlyFile(*file)) return false;
    QSettings settings(ToQt(*file), QSettings::IniFormat);
    settings.beginGroup(ToQt(section));
    settings.setValue(ToQt(key), ToQt(value));
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace tarv
