// The program's argument text: the command line after the program's own
// path, as one text.
#pragma once

#include <string>

namespace tarv {

void setCommandLine(int argc, char** argv);
void setCommandLine(const std::string& argumentText);
const std::string& Command();

}  // namespace tarv
