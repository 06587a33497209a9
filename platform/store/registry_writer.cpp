#include "platform/store/registry_writer.h"

#include "platform/store/atomic_file.h"
#include "platform/store/bounded_file.h"
#include "platform/store/reg_file_edit.h"

#include <QByteArray>

#include <map>
#include <mutex>
#include <optional>

namespace tarv {

namespace {

thread_local std::string lastError;

LONG fail(LONG status, std::string reason) {
    lastError = std::move(reason);
    return status;
}

// The file's bytes; empty for a missing file, none when it cannot be read.
// It is read as the saver reads it: a file the saver would not read is
// not rewritten either.
std::optional<QByteArray> readExisting(const std::filesystem::path& file) {
    const BoundedFile in = readBoundedFile(file, maxRegFileBytes);
    if (!in.problem.empty()) {
        lastError = file.string() + ": " + in.problem;
        return std::nullopt;
    }
    return QByteArray::fromStdString(in.bytes);
}

// Applies one edit to the backing file.
template <class Edit>
LONG rewrite(Edit edit, bool* changed = nullptr) {
    const std::filesystem::path file = registryFilePath();
    if (file.empty()) return fail(ERROR_FILE_NOT_FOUND, "no registry file is set");
    const auto bytes = readExisting(file);
    if (!bytes) return ERROR_ACCESS_DENIED;
    const RegFileEdit result = edit(*bytes);
    if (!result.bytes) return fail(ERROR_INVALID_DATA, file.string() + ": " + result.error);
    if (changed != nullptr) *changed = result.changed;
    if (!result.changed) return ERROR_SUCCESS;
    std::string error;
    if (!replaceFileAtomically(file, result.bytes->toStdString(), error))
        return fail(ERROR_WRITE_FAULT, error);
    return ERROR_SUCCESS;
}

// The keys opened for writing, by their handles. The handles themselves are
// the reader's (RegOpenKeyExA), so that reading and closing them work as for
// any key; a handle the reader no longer knows is closed here too.
class WritableKeys {
public:
    void Add(HKEY handle, std::string path) {
        std::lock_guard lock(mutex_);
        paths_[handle] = std::move(path);
    }

    std::optional<std::string> PathOf(HKEY handle) {
        if (handle == HKEY_CURRENT_USER) return std::string();
        std::lock_guard lock(mutex_);
        const auto it = paths_.find(handle);
        if (it == paths_.end()) return std::nullopt;
        // The reader answers a closed handle with ERROR_INVALID_HANDLE.
        if (RegQueryValueExA(handle, "", nullptr, nullptr, nullptr, nullptr) == ERROR_INVALID_HANDLE) {
            paths_.erase(it);
            return std::nullopt;
        }
        return it->second;
    }

private:
    std::mutex mutex_;
    std::map<HKEY, std::string> paths_;
};

WritableKeys& writable() {
    static WritableKeys keys;
    return keys;
}

}  // namespace

LONG RegCreateKeyExA(HKEY hKey, const char* lpSubKey, DWORD Reserved, char* /*lpClass*/, DWORD /*dwOptions*/,
                     REGSAM /*samDesired*/, const void* /*lpSecurityAttributes*/, HKEY* phkResult,
                     DWORD* lpdwDisposition) {
    if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
    *phkResult = 0;
    if (Reserved != 0) return ERROR_INVALID_PARAMETER;
    if (hKey >= HKEY_CLASSES_ROOT && hKey <= HKEY_DYN_DATA && hKey != HKEY_CURRENT_USER) {
        return fail(ERROR_ACCESS_DENIED, "only keys of the current user can be written");
    }
    auto path = writable().PathOf(hKey);
    if (!path) return ERROR_INVALID_HANDLE;
    if (lpSubKey != nullptr && *lpSubKey != '\0') {
        if (!path->empty()) *path += '\\';
        *path += lpSubKey;
    }
    if (!isWritableKeyPath(*path)) return fail(ERROR_INVALID_PARAMETER, "bad key name: " + *path);
    bool created = false;
    const LONG written =
        rewrite([&](const QByteArray& bytes) { return addKeyToRegFile(bytes, *path); }, &created);
    if (written != ERROR_SUCCESS) return written;
    HKEY handle = 0;
    const LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, path->c_str(), 0, KEY_READ, &handle);
    if (opened != ERROR_SUCCESS) return fail(opened, "the new key does not read back");
    writable().Add(handle, *path);
    *phkResult = handle;
    if (lpdwDisposition != nullptr)
        *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY hKey, const char* lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
    if (Reserved != 0 || (lpData == nullptr && cbData != 0)) return ERROR_INVALID_PARAMETER;
    if (hKey >= HKEY_CLASSES_ROOT && hKey <= HKEY_DYN_DATA && hKey != HKEY_CURRENT_USER) {
        return fail(ERROR_ACCESS_DENIED, "only keys of the current user can be written");
    }
    const auto path = writable().PathOf(hKey);
    if (!path) return ERROR_INVALID_HANDLE;
    RegValueData value;
    value.type = dwType;
    if (cbData != 0) value.data.assign(lpData, lpData + cbData);
    const std::string name = lpValueName == nullptr ? std::string() : lpValueName;
    return rewrite([&](const QByteArray& bytes) { return SetValueInRegFile(bytes, *path, name, value); });
}

const std::string& lastRegistryWriteError() { return lastError; }

}  // namespace tarv
