/*
 * Turns registry values under the desktop key into settings that can be used as they are, and
 * writes single numbers back. Reading goes in two steps: readNumber fetches a value as text and,
 * where it can, as a number; activeFrom and waitFrom then choose the setting, fall back where they
 * must and report what they could not use. The password flag skips both steps and goes through the
 * saver's own conversion. Nothing is kept between calls, and every number read opens and closes
 * the key itself.
 */
#include "host/common/desktop_settings.h"

#include "password/read_reg_text.h"
#include "platform/store/file_problem.h"
#include "platform/store/registry.h"
#include "platform/store/registry_writer.h"
#include "platform/text/number_text.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace tarv::host {

namespace {

// A value as stored, and the number it holds, if it holds one.
struct StoredNumber {
    std::string text;
    // Empty when a value is there but holds no number. A missing value is an empty optional around
    // the whole struct, so callers can pass over it silently and report only the other.
    std::optional<long> number;
};

// A string value holding a decimal number, or a DWORD; nothing when the
// value is missing.
std::optional<StoredNumber> readNumber(const char* valueName) {
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, desktopKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    // Room for any long in decimal, with spaces around it; longer data comes back as
    // ERROR_MORE_DATA.
    std::array<BYTE, 64> data{};
    DWORD size = data.size();
    DWORD type = REG_NONE;
    const LONG status = RegQueryValueExA(key, valueName, nullptr, &type, data.data(), &size);
    RegCloseKey(key);
    if (status == ERROR_MORE_DATA) return StoredNumber{"(longer than any number)", {}};
    if (status != ERROR_SUCCESS) return std::nullopt;
    if (type == REG_DWORD && size == 4) {
        // The lowest byte comes first: 58 02 00 00 in hex is 0x258, or 600. The top byte is
        // widened before its shift, since shifting it as an int could reach the sign bit.
        const long number = static_cast<long>(data[0] | data[1] << 8 | data[2] << 16 |
                                              static_cast<unsigned long>(data[3]) << 24);
        return StoredNumber{std::to_string(number), number};
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return StoredNumber{"(not a string or a DWORD)", {}};
    std::string_view text(reinterpret_cast<const char*>(data.data()), size);
    // The stored size may count a terminating null, or there may be none; without one, find gives
    // npos and the whole text stays.
    text = text.substr(0, text.find('\0'));
    // Copied before the spaces are trimmed, so that a message shows the value as it is stored.
    StoredNumber stored{std::string(text), std::nullopt};
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "600s" stops at the s and gives no number, and neither does
    // a number too large for a long.
    if (ec == std::errc() && end == text.data() + text.size()) stored.number = number;
    return stored;
}

// The idle program reads the file every second: each fault is told once.
void tell(const char* valueName, const std::string& text, const std::string& problem) {
    reportFileProblemOnce(registryFilePath(), 0,
                          std::string("\"") + valueName + "\" is \"" + text + "\": " + problem);
}

bool activeFrom(const std::optional<StoredNumber>& stored) {
    if (!stored) return true;
    if (!stored->number) {
        tell(activeValue, stored->text, "not 0 or 1; the saver stays on");
        return true;
    }
    // Any number but 0 means on, so 2 or -1 switches the saver on without a message.
    return *stored->number != 0;
}

int waitFrom(const std::optional<StoredNumber>& stored) {
    if (!stored) return defaultWaitSeconds;
    const std::optional<long>& seconds = stored->number;
    if (!seconds || *seconds <= 0) {
        tell(timeOutValue, stored->text,
             "not a number of seconds above 0; the wait is " + std::to_string(defaultWaitSeconds) + " seconds");
        return defaultWaitSeconds;
    }
    if (*seconds < shortestWaitSeconds) {
        // Still a wait the server can hold, and the one tarv-idle keeps;
        // the panel shows its own shortest.
        tell(timeOutValue, stored->text, "shorter than a minute, the panel's shortest wait");
        // A stored 30 stays 30. The cast cannot lose anything, as the value lies between 1 and 59
        // here.
        return static_cast<int>(*seconds);
    }
    if (*seconds > longestWaitSeconds) {
        tell(timeOutValue, stored->text,
             "longer than the longest wait; the wait is " + std::to_string(longestWaitSeconds) + " seconds");
        return longestWaitSeconds;
    }
    return static_cast<int>(*seconds);
}

}  // namespace

DesktopSettings readDesktopSettings() {
    DesktopSettings settings;
    settings.active = activeFrom(readNumber(activeValue));
    settings.waitSeconds = waitFrom(readNumber(timeOutValue));
    // Read exactly as the saver reads it, so that the box shows what the saver will do.
    settings.usePassword =
        RoundToInt16Saturated(Val(ReadRegText(HKEY_CURRENT_USER, desktopKey, usePasswordValue))) != 0;
    return settings;
}

bool writeDesktopNumber(const char* valueName, long number, std::string& error) {
    HKEY key = 0;
    // Opens the key or creates it, so the first setting can be stored before the key exists.
    LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, desktopKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_WRITE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        const std::string text = std::to_string(number);
        // The size counts the terminating null: "600" is stored as four bytes.
        status = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    // On success the caller's error text is left as it was.
    if (status != ERROR_SUCCESS) error = lastRegistryWriteError();
    return status == ERROR_SUCCESS;
}

}  // namespace tarv::host
