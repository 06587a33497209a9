#pragma once

// The host's screen-saver settings, kept where the saver reads its
// protection flag: the values of HKEY_CURRENT_USER\Control Panel\Desktop in
// the registry file.

#include <string>

namespace tarv::host {

inline constexpr const char* desktopKey = "Control Panel\\Desktop";
inline constexpr const char* activeValue = "ScreenSaveActive";
inline constexpr const char* timeOutValue = "ScreenSaveTimeOut";
inline constexpr const char* usePasswordValue = "ScreenSaveUsePassword";

// The X server counts its time-out in a signed 16-bit number of seconds;
// the panel sets the wait in whole minutes, from one.
inline constexpr int shortestWaitSeconds = 60;
inline constexpr int longestWaitSeconds = 32767;
inline constexpr int defaultWaitSeconds = 600;

struct DesktopSettings {
    bool active = true;                    // missing: on
    int waitSeconds = defaultWaitSeconds;  // missing or unusable: ten minutes
    bool usePassword = false;              // read as the saver reads it; missing: off
    bool operator==(const DesktopSettings&) const = default;
};

// Reads the three values afresh. A value that is missing keeps its default.
// One that is not a number, or a wait of 0 or less, keeps it too; a longer
// wait than longestWaitSeconds is held to it, so the wait is always one the
// server can hold (1 .. longestWaitSeconds). Each such value, and a wait
// shorter than the panel's shortest (kept as it is), is told on standard
// error, once in a run.
DesktopSettings readDesktopSettings();

// Stores one number as a string value, as the display settings have always
// kept them. False, with the reason, when it could not be stored.
bool writeDesktopNumber(const char* valueName, long number, std::string& error);

}  // namespace tarv::host
