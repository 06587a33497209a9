#include "app/startup.h"

#include "app/form_utils.h"
#include "app/shared_state.h"
#include "platform/command_line.h"
#include "platform/text/number_text.h"
#include "platform/system_calls.h"

#include <cctype>

namespace tarv {

namespace {

std::string modeSwitch(const std::string& argumentText) {
    std::string mode = argumentText.substr(0, 2);
    for (char& c : mode) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return mode;
}

// The rest of the argument text after the switch, read as a number.
std::int32_t hostHandle(const std::string& argumentText) {
    const std::string rest = argumentText.size() > 2 ? argumentText.substr(2) : std::string();
    const auto handle = RoundToInt32(Val(rest));
    if (!handle) {
        const std::size_t start = rest.find_first_not_of(' ');
        throw StartupError("window handle out of range: " + rest.substr(start == std::string::npos ? 0 : start));
    }
    return *handle;
}

void open(const std::function<void()>& form) {
    if (form) form();
}

}  // namespace

void Main(const ModeForms& forms) {
    shared.tppX = RoundToInt16(Screen.TwipsPerPixelX()).value_or(15);
    shared.tppY = RoundToInt16(Screen.TwipsPerPixelY()).value_or(15);

    const std::string mode = modeSwitch(Command());
    if (mode == "/C") {
        open(forms.showConfiguration);
    } else if (mode == "/S") {
        if (WindowAbsent(saverCaption)) open(forms.showSaver);
    } else if (mode == "/P") {
        shared.hHost = hostHandle(Command());
        open(forms.loadPreview);
    } else if (mode == "/A") {
        shared.hHost = hostHandle(Command());
        open(forms.showChangePassword);
    }
}

}  // namespace tarv
