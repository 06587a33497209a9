#include "tests/support/win32/memory_stores.h"

namespace tarv::test {

namespace {

bool isRoot(HKEY key) { return key >= HKEY_CLASSES_ROOT && key <= HKEY_DYN_DATA; }

}  // namespace

MemoryStores::MemoryStores() : previous_(current_) { install(this); }

MemoryStores::~MemoryStores() { install(previous_); }

void MemoryStores::install(MemoryStores* stores) {
    current_ = stores;
    installRegistry(stores);
    installSettingsStore(stores);
}

// No key below the roots: every value reads as missing.
LONG MemoryStores::openKey(HKEY parent, const char* subKey, REGSAM, HKEY* result) {
    *result = 0;
    if (!isRoot(parent)) return ERROR_INVALID_HANDLE;
    if (!subKey || !*subKey) {
        *result = parent;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG MemoryStores::queryValue(HKEY key, const char*, const DWORD*, DWORD*, BYTE*, DWORD*) {
    return isRoot(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
}

LONG MemoryStores::closeKey(HKEY key) { return isRoot(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

std::string MemoryStores::get(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& defaultValue) {
    const auto it = settings_.find({app, section, key});
    return it == settings_.end() ? defaultValue : it->second;
}

bool MemoryStores::save(const std::string& app, const std::string& section, const std::string& key,
                        const std::string& value) {
    settings_[{app, section, key}] = value;
    return true;
}

}  // namespace tarv::test
