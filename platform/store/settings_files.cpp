#include "platform/store/bounded_file.h"
#include "platform/store/file_problem.h"
#include "platform/store/ini_text.h"
#include "platform/store/owner_only_file.h"
#include "platform/store/settings_store.h"
#include "platform/store/standard_stores.h"

#include <QSettings>
#include <QString>

namespace tarv {

namespace {

QString toQt(const std::string& text) { return QString::fromStdString(text); }

QString toQt(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

std::filesystem::path& currentFolder() {
    static std::filesystem::path folder;
    return folder;
}

// One INI file per application in the current folder.
class SettingsFiles final : public SettingsBackEnd {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue) override;
    bool save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
};

SettingsFiles theFiles;

}  // namespace

SettingsBackEnd& standardSettings() { return theFiles; }

void setSettingsFolder(std::filesystem::path folder) {
    currentFolder() = std::move(folder);
    installSettingsStore(nullptr);
}

const std::filesystem::path& settingsFolder() { return currentFolder(); }

std::optional<std::filesystem::path> settingsFilePath(const std::string& app) {
    if (currentFolder().empty() || app.empty() || app == "." || app == ".." ||
        app.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        return std::nullopt;
    }
    return currentFolder() / (app + ".ini");
}

std::string SettingsFiles::get(const std::string& app, const std::string& section, const std::string& key,
                               const std::string& defaultValue) {
    const auto file = settingsFilePath(app);
    if (!file) return defaultValue;
    const BoundedFile in = readBoundedFile(*file, maxSettingsFileBytes);
    if (!in.exists) return defaultValue;
    if (!in.problem.empty()) {
        reportFileProblemOnce(*file, 0, in.problem);
        return defaultValue;
    }
    const IniLookup found = findIniValue(in.bytes, section, key);
    if (!found.problem.empty()) reportFileProblemOnce(*file, found.problemLine, found.problem);
    return found.value.value_or(defaultValue);
}

bool SettingsFiles::save(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& value) {
    const auto file = settingsFilePath(app);
    if (!file || section.empty() || key.empty()) return false;
    // The store reads the file before it writes it: a file that cannot be
    // read safely (a FIFO would block it, a huge file stall it) is not
    // written either.
    const BoundedFile existing = readBoundedFile(*file, maxSettingsFileBytes);
    if (existing.exists && !existing.problem.empty()) {
        reportFileProblemOnce(*file, 0, existing.problem);
        return false;
    }
    if (!makeOwnerOnlyFile(*file)) return false;
    QSettings settings(toQt(*file), QSettings::IniFormat);
    settings.beginGroup(toQt(section));
    const QVariant previous = settings.value(toQt(key));
    settings.setValue(toQt(key), toQt(value));
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    // Qt keeps a change that it could not write in its in-process copy of
    // the file, and the next write of the file in this run would store it
    // after all: take it back.
    if (previous.isValid())
        settings.setValue(toQt(key), previous);
    else
        settings.remove(toQt(key));
    return false;
}

}  // namespace tarv
