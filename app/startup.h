// Start-up: reads the mode switch and opens the form of that mode, or
// nothing.
#pragma once

#include "shared/saver_caption.h"
#include "shared/startup_error.h"

#include <functional>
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
