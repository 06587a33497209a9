// Start-up: reads the mode switch and opens the form of that mode, or
// nothing.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace tarv {

// The forms that start-up opens, one per mode. A mode whose form is not
// there opens nothing.
struct ModeForms {
    std::function<void()> showConfiguration;   // /C, modeless
    std::function<void()> showSaver;           // /S, modeless
    std::function<void()> loadPreview;         // /P, loaded and never shown
    std::function<void()> showChangePassword;  // /A, modeless
};

// Why the chosen mode cannot start (a host window handle that does not fit
// 32 bits, a lock that could not be opened again); the program says so and
// ends with a failure.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The saver window's caption, by which start-up recognises a saver that
// is already running.
inline constexpr const char* saverCaption = "Tarv Screensaver Main Form";

// The first two characters of the argument text, upper-cased: the switch
// that selects the mode.
std::string ModeSwitch(const std::string& argumentText);
// Whether the argument text selects one of the four modes; when it does not,
// start-up opens nothing.
bool SelectsAMode(const std::string& argumentText);
bool SelectsTheSaver(const std::string& argumentText);

// Runs once, before any form exists: sets the twips-per-pixel factors,
// then dispatches on the first two characters of the argument text.
// Throws StartupError for a handle outside the signed 32-bit range.
void Main(const ModeForms& forms);

}  // namespace tarv
