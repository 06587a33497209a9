#include "platform/store/file_problem.h"
#include "platform/store/reg_file.h"
#include "platform/store/registry.h"
#include "platform/store/registry_back_end_rules.h"
#include "platform/store/standard_stores.h"

#include <memory>
#include <string>
#include <system_error>

// The registry of the Linux build: HKEY_CURRENT_USER from a registry export
// file; the other roots hold no keys.

namespace tarv {

namespace {

// An opened key keeps the values it had when it was opened.
struct OpenKey {
    bool currentUser = false;  // the other roots have no keys below them
    std::string path;          // below the root, components joined by '\'
    RegKeyData data;
};

// The parsed registry file, read again only when the file changes, so that
// its faults are reported once and not on every call.
struct FileSnapshot {
    std::filesystem::path file;
    bool exists = false;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    std::shared_ptr<const RegFileContents> contents;

    bool describes(const FileSnapshot& other) const {
        return file == other.file && exists == other.exists && modified == other.modified &&
               size == other.size;
    }
};

// HKEY_CURRENT_USER from a registry export file.
class RegistryFile final : public RegistryBackEnd {
public:
    LONG openKey(HKEY parent, const char* subKey, REGSAM access, HKEY* result) override {
        if (result == nullptr) return ERROR_INVALID_PARAMETER;
        *result = 0;
        if (!asksOnlyToRead(access)) return ERROR_ACCESS_DENIED;
        OpenKey key;
        if (isPredefinedRoot(parent)) {
            key.currentUser = parent == HKEY_CURRENT_USER;
        } else if (const OpenKey* opened = open_.find(parent)) {
            key.currentUser = opened->currentUser;
            key.path = opened->path;
        } else {
            return ERROR_INVALID_HANDLE;
        }
        if (subKey != nullptr && *subKey != '\0') {
            if (!key.path.empty()) key.path += '\\';
            key.path += subKey;
        }
        if (key.currentUser) {
            const RegKeyData* found = contents().FindKey(key.path);
            if (found == nullptr) return ERROR_FILE_NOT_FOUND;
            key.data = *found;
        } else if (!key.path.empty()) {
            return ERROR_FILE_NOT_FOUND;
        }
        *result = open_.add(std::move(key));
        return ERROR_SUCCESS;
    }

    LONG queryValue(HKEY handle, const char* valueName, const DWORD* reserved, DWORD* type, BYTE* data,
                    DWORD* size) override {
        if (!validQueryArguments(reserved, data, size)) return ERROR_INVALID_PARAMETER;
        const RegKeyData* key = nullptr;
        if (const OpenKey* opened = open_.find(handle)) {
            key = &opened->data;
        } else if (handle == HKEY_CURRENT_USER) {
            key = contents().FindKey("");
        } else if (!isPredefinedRoot(handle)) {
            return ERROR_INVALID_HANDLE;
        }
        const RegValueData* value =
            key == nullptr ? nullptr : RegFileContents::FindValue(*key, valueName ? valueName : "");
        if (value == nullptr) return ERROR_FILE_NOT_FOUND;
        return handOutValue(*value, type, data, size);
    }

    LONG closeKey(HKEY handle) override {
        if (isPredefinedRoot(handle)) return ERROR_SUCCESS;
        return open_.close(handle) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    }

    void useFile(std::filesystem::path file) {
        file_ = std::move(file);
        snapshot_ = {};
    }
    const std::filesystem::path& file() const { return file_; }

private:
    const RegFileContents& contents() {
        FileSnapshot now;
        now.file = file_;
        std::error_code error;
        now.exists = std::filesystem::exists(now.file, error);
        if (now.exists && std::filesystem::is_regular_file(now.file, error)) {
            now.modified = std::filesystem::last_write_time(now.file, error);
            now.size = std::filesystem::file_size(now.file, error);
        }
        if (!snapshot_.contents || !snapshot_.describes(now)) {
            auto contents = std::make_shared<RegFileContents>(readRegFile(now.file));
            for (const RegFileProblem& problem : contents->Problems())
                reportFileProblem(now.file, problem.line, problem.reason);
            if (contents->MoreProblems() > 0)
                reportFileProblem(now.file, 0,
                                  std::to_string(contents->MoreProblems()) + " more lines skipped");
            now.contents = std::move(contents);
            snapshot_ = std::move(now);
        }
        return *snapshot_.contents;
    }

    std::filesystem::path file_;  // none: no keys
    OpenKeys<OpenKey> open_;
    FileSnapshot snapshot_;
};

RegistryFile& theFile() {
    static RegistryFile registry;
    return registry;
}

}  // namespace

RegistryBackEnd& standardRegistry() { return theFile(); }

void setRegistryFile(std::filesystem::path file) {
    theFile().useFile(std::move(file));
    installRegistry(nullptr);
}

const std::filesystem::path& registryFilePath() { return theFile().file(); }

}  // namespace tarv
