#include "tests/platform/store/win32/registry_fixture.h"

#include "platform/text/wide_text.h"

#include <windows.h>

#include <stdexcept>

namespace tarv::test {

namespace {

std::wstring below(const std::string& path, const std::string& subKey) {
    return widen(subKey.empty() ? path : path + '\\' + subKey);
}

void check(LONG status, const char* what) {
    if (status != ERROR_SUCCESS) throw std::runtime_error(std::string(what) + " failed: " + std::to_string(status));
}

}  // namespace

ScratchRegistryKey::ScratchRegistryKey(const std::string& name)
    : path_("Software\\" + name + '-' + std::to_string(GetCurrentProcessId())) {
    RegDeleteTreeW(HKEY_CURRENT_USER, widen(path_).c_str());
}

ScratchRegistryKey::~ScratchRegistryKey() { RegDeleteTreeW(HKEY_CURRENT_USER, widen(path_).c_str()); }

std::string ScratchRegistryKey::name() const { return path_.substr(path_.find('\\') + 1); }

void ScratchRegistryKey::setBytes(const std::string& subKey, const std::string& value, std::uint32_t type,
                                  const std::vector<std::uint8_t>& bytes) {
    HKEY key = nullptr;
    check(RegCreateKeyExW(HKEY_CURRENT_USER, below(path_, subKey).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &key, nullptr),
          "RegCreateKeyExW");
    const LONG status = RegSetValueExW(key, widen(value).c_str(), 0, type, bytes.data(),
                                       static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    check(status, "RegSetValueExW");
}

void ScratchRegistryKey::setDword(const std::string& subKey, const std::string& value, std::uint32_t number) {
    setBytes(subKey, value, REG_DWORD,
             {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
              static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)});
}

void ScratchRegistryKey::setString(const std::string& subKey, const std::string& value, const std::wstring& text) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.c_str());
    setBytes(subKey, value, REG_SZ, {first, first + (text.size() + 1) * sizeof(wchar_t)});
}

std::optional<std::wstring> ScratchRegistryKey::string(const std::string& subKey, const std::string& value) const {
    wchar_t text[1024];
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, below(path_, subKey).c_str(), widen(value).c_str(), RRF_RT_REG_SZ, nullptr,
                     text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

}  // namespace tarv::test
