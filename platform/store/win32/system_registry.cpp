#include "platform/store/registry.h"
#include "platform/store/registry_back_end_rules.h"
#include "platform/store/standard_stores.h"
#include "platform/store/win32/native_registry.h"

#include <optional>

// The registry of the Windows build: the system's own, read only, under
// handles of the back end's own so that every handle the program holds is
// the 32-bit number its calls take.

namespace tarv {

namespace {

class SystemRegistry final : public RegistryBackEnd {
public:
    LONG openKey(HKEY parent, const char* subKey, REGSAM access, HKEY* result) override {
        if (result == nullptr) return ERROR_INVALID_PARAMETER;
        *result = 0;
        if (!asksOnlyToRead(access)) return ERROR_ACCESS_DENIED;
        const auto nativeParent = nativeKey(parent);
        if (!nativeParent) return ERROR_INVALID_HANDLE;
        win32::NativeKey opened = nullptr;
        const LONG status = win32::openNativeKey(*nativeParent, subKey ? subKey : "", access, &opened);
        if (status != ERROR_SUCCESS) return status;
        *result = open_.add(opened);
        return ERROR_SUCCESS;
    }

    LONG queryValue(HKEY key, const char* valueName, const DWORD* reserved, DWORD* type, BYTE* data,
                    DWORD* size) override {
        if (!validQueryArguments(reserved, data, size)) return ERROR_INVALID_PARAMETER;
        const auto native = nativeKey(key);
        if (!native) return ERROR_INVALID_HANDLE;
        RegValueData value;
        const LONG status = win32::readNativeValue(*native, valueName ? valueName : "", value.type, value.data);
        if (status != ERROR_SUCCESS) return status;
        return handOutValue(value, type, data, size);
    }

    LONG closeKey(HKEY key) override {
        if (isPredefinedRoot(key)) return ERROR_SUCCESS;
        win32::NativeKey* native = open_.find(key);
        if (native == nullptr) return ERROR_INVALID_HANDLE;
        win32::closeNativeKey(*native);
        open_.close(key);
        return ERROR_SUCCESS;
    }

private:
    std::optional<win32::NativeKey> nativeKey(HKEY key) {
        if (isPredefinedRoot(key)) return win32::nativeRoot(key);
        if (win32::NativeKey* native = open_.find(key)) return *native;
        return std::nullopt;
    }

    OpenKeys<win32::NativeKey> open_;
};

}  // namespace

RegistryBackEnd& standardRegistry() {
    static SystemRegistry registry;
    return registry;
}

}  // namespace tarv
