#include "platform/win32/program_command_line.h"

#include "platform/command_line.h"
#include "platform/text/wide_text.h"

#include <windows.h>

namespace tarv {

std::string argumentTextOfThisProgram() { return argumentTextOf(narrow(GetCommandLineW())); }

}  // namespace tarv
