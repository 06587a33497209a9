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

void setCommandLine(const std::string& text) { argumentText = text; }

const std::string& Command() { return argumentText; }

}  // namespace tarv
