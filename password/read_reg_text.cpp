#include "password/read_reg_text.h"

#include "platform/store/registry.h"

#include <array>
#include <cstdio>

namespace tarv {

namespace {

constexpr DWORD bufferBytes = 255;

std::string dwordText(const std::array<BYTE, bufferBytes>& data) {
    const std::uint32_t number = data[0] + 256u * data[1] + 65536u * data[2] + 16777216u * data[3];
    // Held in single precision, as the flag's readers always have: exact below
    // 16777216, which covers every value the flag takes.
    const float asFloat = static_cast<float>(number);
    char text[16];
    std::snprintf(text, sizeof text, "%03.0f", static_cast<double>(asFloat));
    return text;
}

// The data as text, without its last byte: for a string that is the
// terminating NUL, for a DWORD the fourth of its digits.
std::string valueText(DWORD type, const std::array<BYTE, bufferBytes>& data, DWORD count) {
    if (count == 0) return {};
    const std::string all =
        type == REG_DWORD ? dwordText(data) : std::string(reinterpret_cast<const char*>(data.data()), count);
    return all.substr(0, count - 1);
}

}  // namespace

std::string ReadRegText(std::int32_t root, const std::string& subkey, const std::string& valueName) {
    // Only the predefined roots: a number that happens to be the handle of a key
    // opened elsewhere must not lead anywhere.
    if (root < HKEY_CLASSES_ROOT || root > HKEY_DYN_DATA) return {};

    HKEY key = 0;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    std::array<BYTE, bufferBytes> data{};
    DWORD count = bufferBytes;
    DWORD type = REG_NONE;
    std::string text;
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, data.data(), &count) == ERROR_SUCCESS) {
        text = valueText(type, data, count);
    }
    RegCloseKey(key);
    return text;
}

}  // namespace tarv
