#include "platform/store/registry_back_end_rules.h"

#include <cstring>

namespace tarv {

namespace {

constexpr REGSAM viewFlags = 0x0300;

}  // namespace

bool isPredefinedRoot(HKEY key) { return key >= HKEY_CLASSES_ROOT && key <= HKEY_DYN_DATA; }

bool asksOnlyToRead(REGSAM access) { return (access & ~(KEY_READ | viewFlags)) == 0; }

bool validQueryArguments(const DWORD* reserved, const BYTE* data, const DWORD* size) {
    return reserved == nullptr && (data == nullptr || size != nullptr);
}

LONG handOutValue(const RegValueData& value, DWORD* type, BYTE* data, DWORD* size) {
    if (type != nullptr) *type = value.type;
    const auto needed = static_cast<DWORD>(value.data.size());
    if (data != nullptr && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr && needed > 0) std::memcpy(data, value.data.data(), needed);
    if (size != nullptr) *size = needed;
    return ERROR_SUCCESS;
}

}  // namespace tarv
