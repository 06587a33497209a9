#include "host/common/desktop_settings.h"

#include "password/read_reg_text.h"
#include "platform/store/registry.h"
#include "platform/store/registry_writer.h"
#include "platform/text/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace tarv::host {

namespace {

// A string value holding a decimal number, or a DWORD.
std::optional<long> readNumber(const char* valueName) {
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, desktopKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    std::array<BYTE, 64> data{};
    DWORD size = data.size();
    DWORD type = REG_NONE;
    const LONG status = RegQueryValueExA(key, valueName, nullptr, &type, data.data(), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    if (type == REG_DWORD && size == 4) {
        return static_cast<long>(data[0] | data[1] << 8 | data[2] << 16 |
                                 static_cast<unsigned long>(data[3]) << 24);
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(data.data()), size);
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace

DesktopSettings ReadDesktopSettings() {
    DesktopSettings settings;
    if (const auto active = readNumber(activeValue)) settings.active = *active != 0;
    if (const auto wait = readNumber(timeOutValue); wait && *wait > 0) {
        settings.waitSeconds = static_cast<int>(std::min<long>(*wait, longestWaitSeconds));
    }
    // Read exactly as the saver reads it, so that the box shows what the saver will do.
    settings.usePassword =
        RoundToInt16Saturated(Val(ReadRegText(HKEY_CURRENT_USER, desktopKey, usePasswordValue))) != 0;
    return settings;
}

bool WriteDesktopNumber(const char* valueName, long number, std::string& error) {
    HKEY key = 0;
    LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, desktopKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_WRITE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        const std::string text = std::to_string(number);
        status = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS) error = LastRegistryWriteError();
    return status == ERROR_SUCCESS;
}

}  // namespace tarv::host
