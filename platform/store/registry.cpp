#include "platform/store/registry.h"

#include "platform/store/file_problem.h"
#include "platform/store/reg_file.h"

#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <system_error>

namespace tarv {

namespace {

// The 32/64-bit view flags choose a view, they grant nothing.
constexpr REGSAM viewFlags = 0x0300;

bool isPredefinedRoot(HKEY key) { return key >= HKEY_CLASSES_ROOT && key <= HKEY_DYN_DATA; }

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
        if ((access & ~(KEY_READ | viewFlags)) != 0) return ERROR_ACCESS_DENIED;
        OpenKey key;
        if (isPredefinedRoot(parent)) {
            key.currentUser = parent == HKEY_CURRENT_USER;
        } else if (const auto it = open_.find(parent); it != open_.end()) {
            key.currentUser = it->second.currentUser;
            key.path = it->second.path;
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
        const HKEY handle = freshHandle();
        open_.emplace(handle, std::move(key));
        *result = handle;
        return ERROR_SUCCESS;
    }

    LONG queryValue(HKEY handle, const char* valueName, const DWORD* reserved, DWORD* type, BYTE* data,
                    DWORD* size) override {
        if (reserved != nullptr || (data != nullptr && size == nullptr)) {
            return ERROR_INVALID_PARAMETER;
        }
        const RegKeyData* key = nullptr;
        if (const auto it = open_.find(handle); it != open_.end()) {
            key = &it->second.data;
        } else if (handle == HKEY_CURRENT_USER) {
            key = contents().FindKey("");
        } else if (!isPredefinedRoot(handle)) {
            return ERROR_INVALID_HANDLE;
        }
        const RegValueData* value =
            key == nullptr ? nullptr : RegFileContents::FindValue(*key, valueName ? valueName : "");
        if (value == nullptr) return ERROR_FILE_NOT_FOUND;

        if (type != nullptr) *type = value->type;
        const auto needed = static_cast<DWORD>(value->data.size());
        if (data != nullptr && *size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        if (data != nullptr && needed > 0) std::memcpy(data, value->data.data(), needed);
        if (size != nullptr) *size = needed;
        return ERROR_SUCCESS;
    }

    LONG closeKey(HKEY handle) override {
        if (isPredefinedRoot(handle)) return ERROR_SUCCESS;
        return open_.erase(handle) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    }

    void useFile(std::filesystem::path file) {
        file_ = std::move(file);
        snapshot_ = {};
    }
    const std::filesystem::path& file() const { return file_; }

private:
    // Handles count up from 1 and so never meet the (negative) predefined
    // roots; a closed handle is not handed out again until the count wraps.
    HKEY freshHandle() {
        for (;;) {
            const HKEY candidate = next_;
            next_ = next_ == std::numeric_limits<HKEY>::max() ? 1 : next_ + 1;
            if (!open_.contains(candidate)) return candidate;
        }
    }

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
    std::map<HKEY, OpenKey> open_;
    HKEY next_ = 1;
    FileSnapshot snapshot_;
};

RegistryFile& theFile() {
    static RegistryFile registry;
    return registry;
}

RegistryBackEnd* installed = nullptr;

RegistryBackEnd& registry() { return installed ? *installed : theFile(); }

}  // namespace

void installRegistry(RegistryBackEnd* backEnd) { installed = backEnd; }

void setRegistryFile(std::filesystem::path file) {
    theFile().useFile(std::move(file));
    installed = nullptr;
}

const std::filesystem::path& registryFilePath() { return theFile().file(); }

LONG RegOpenKeyExA(HKEY hKey, const char* lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, HKEY* phkResult) {
    return registry().openKey(hKey, lpSubKey, samDesired, phkResult);
}

LONG RegQueryValueExA(HKEY hKey, const char* lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData,
                      DWORD* lpcbData) {
    return registry().queryValue(hKey, lpValueName, lpReserved, lpType, lpData, lpcbData);
}

LONG RegCloseKey(HKEY hKey) { return registry().closeKey(hKey); }

}  // namespace tarv
