#include "tests/support/registry_values.h"

#include <gtest/gtest.h>

#include <array>

namespace tarv::test {

std::vector<BYTE> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

RegistryValue readRegistryValue(const char* subkey, const char* name) {
    HKEY key = 0;
    RegistryValue value;
    value.status = RegOpenKeyExA(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key);
    if (value.status != ERROR_SUCCESS) return value;
    std::array<BYTE, 512> buffer{};
    DWORD size = buffer.size();
    value.status = RegQueryValueExA(key, name, nullptr, &value.type, buffer.data(), &size);
    if (value.status == ERROR_SUCCESS) value.data.assign(buffer.begin(), buffer.begin() + size);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    return value;
}

}  // namespace tarv::test
