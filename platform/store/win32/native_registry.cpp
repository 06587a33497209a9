#include "platform/store/win32/native_registry.h"

#include "platform/text/wide_text.h"

#include <windows.h>

namespace tarv::win32 {

namespace {

HKEY native(NativeKey key) { return static_cast<HKEY>(key); }

bool isText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The text's UTF-16 units as UTF-8, NULs included; a last odd byte belongs
// to no unit and is dropped, as the A calls drop it.
std::vector<std::uint8_t> textAsUtf8(const std::vector<BYTE>& bytes) {
    std::wstring units(bytes.size() / 2, L'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    const std::string utf8 = narrow(units);
    return {utf8.begin(), utf8.end()};
}

}  // namespace

NativeKey nativeRoot(std::int32_t root) {
    // The predefined handles are the 32-bit numbers sign-extended.
    return reinterpret_cast<NativeKey>(static_cast<LONG_PTR>(root));
}

std::int32_t openNativeKey(NativeKey parent, const std::string& subKey, std::uint32_t access,
                           NativeKey* result) {
    HKEY opened = nullptr;
    const LONG status = RegOpenKeyExW(native(parent), widen(subKey).c_str(), 0, access, &opened);
    *result = status == ERROR_SUCCESS ? opened : nullptr;
    return status;
}

std::int32_t createNativeKey(NativeKey parent, const std::string& subKey, NativeKey* result) {
    HKEY created = nullptr;
    const LONG status = RegCreateKeyExW(native(parent), widen(subKey).c_str(), 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &created, nullptr);
    *result = status == ERROR_SUCCESS ? created : nullptr;
    return status;
}

std::int32_t closeNativeKey(NativeKey key) { return RegCloseKey(native(key)); }

std::int32_t readNativeValue(NativeKey key, const std::string& name, std::uint32_t& type,
                             std::vector<std::uint8_t>& data) {
    const std::wstring wideName = widen(name);
    std::vector<BYTE> bytes;
    DWORD size = 0;
    DWORD storedType = REG_NONE;
    LONG status = RegQueryValueExW(native(key), wideName.c_str(), nullptr, &storedType, nullptr, &size);
    // Another program may make the value larger between the two calls.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        bytes.resize(size);
        status = RegQueryValueExW(native(key), wideName.c_str(), nullptr, &storedType, bytes.data(), &size);
        if (status == ERROR_SUCCESS) break;
    }
    if (status != ERROR_SUCCESS) return status;
    bytes.resize(size);
    type = storedType;
    data = isText(storedType) ? textAsUtf8(bytes) : std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    return ERROR_SUCCESS;
}

std::int32_t writeNativeString(NativeKey key, const std::string& name, const std::string& text) {
    const std::wstring wide = widen(text);
    const auto bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(native(key), widen(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(wide.c_str()), bytes);
}

std::string systemErrorText(std::int32_t code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words = length > 0 ? narrow({text, length}) : std::string();
    LocalFree(text);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' '))
        words.pop_back();
    return words.empty() ? "error " + std::to_string(code) : words + " (error " + std::to_string(code) + ")";
}

}  // namespace tarv::win32
