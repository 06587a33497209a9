#include "app/startup.h"

#include "platform/command_line.h"
#include "platform/system_calls.h"
#include "platform/text/number_text.h"
#include "shared/form_utils.h"
#include "shared/shared_state.h"

#include <cctype>

namespace tarv {

namespace {

// The rest of the argument text after the switch, read as a number.
std::int32_t hostHandle(const std::string& argumentText) {
    const std::string rest = argumentText.size() > 2 ? argumentText.substr(2) : std::string();
    const auto handle = RoundToInt32(Val(rest));
    if (!handle) {
        const std::size_t start = rest.find_first_not_of(' ');
        throw StartupError("window handle out of range: " +
                           rest.substr(start == std::string::npos ? 0 : start));
    }
    return *handle;
}

constexpr const char* configurationSwitch = "/C";
constexpr const char* saverSwitch = "/S";
constexpr const char* previewSwitch = "/P";
constexpr const char* changePasswordSwitch = "/A";

void open(const std::function<void()>& form) {
    if (form) form();
}

}  // namespace

std::string ModeSwitch(const std::string& argumentText) {
    std::string mode = argumentText.substr(0, 2);
    for (char& c : mode) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return mode;
}

bool SelectsAMode(const std::string& argumentText) {
    const std::string mode = ModeSwitch(argumentText);
    return mode == configurationSwitch || mode == saverSwitch || mode == previewSwitch ||
           mode == changePasswordSwitch;
}

bool SelectsTheSaver(const std::string& argumentText) { return ModeSwitch(argumentText) == saverSwitch; }

void Main(const ModeForms& forms) {
    shared.tppX = RoundToInt16(Screen.TwipsPerPixelX()).value_or(15);
    shared.tppY = RoundToInt16(Screen.TwipsPerPixelY()).value_or(15);

    const std::string mode = ModeSwitch(Command());
    if (mode == configurationSwitch) {
        open(forms.showConfiguration);
    } else if (mode == saverSwitch) {
        // A window of that caption stops the saver only when it is one: any
        // program may take the caption, and must not keep the lock away.
        if (WindowAbsent(saverCaption) || FindRunningSaver(saverCaption) == 0) open(forms.showSaver);
    } else if (mode == previewSwitch) {
        shared.hHost = hostHandle(Command());
        open(forms.loadPreview);
    } else if (mode == changePasswordSwitch) {
        shared.hHost = hostHandle(Command());
        open(forms.showChangePassword);
    }
}

}  // namespace tarv
