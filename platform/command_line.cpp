#include "platform/command_line.h"

namespace tarv {

namespace {
std::string argumentText;
}

void setCommandLine(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    argumentText = text;
}

std::string argumentTextOf(std::string_view commandLine) {
    constexpr std::string_view blanks = " \t";
    std::size_t end = 0;
    if (commandLine.starts_with('"')) {
        const std::size_t closing = commandLine.find('"', 1);
        end = closing == std::string_view::npos ? commandLine.size() : closing + 1;
    }
    // A path in quotes may run on up to the next blank, as the system's own
    // reading of it does.
    end = commandLine.find_first_of(blanks, end);
    if (end == std::string_view::npos) return {};
    const std::size_t start = commandLine.find_first_not_of(blanks, end);
    return start == std::string_view::npos ? std::string() : std::string(commandLine.substr(start));
}

void setCommandLine(const std::string& text) { argumentText = text; }

const std::string& Command() { return argumentText; }

}  // namespace tarv
