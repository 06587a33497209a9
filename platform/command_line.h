// The program's argument text: the command line after the program's own
// path, as one text.
#pragma once

#include <string>
#include <string_view>

namespace tarv {

void setCommandLine(int argc, char** argv);
// The argument text of a whole command line as Windows hands it to a
// program: the program's path (in double quotes when it holds blanks)
// and the blanks after it are not part of it; the rest is, as written.
std::string argumentTextOf(std::string_view commandLine);
void setCommandLine(const std::string& argumentText);
const std::string& Command();

}  // namespace tarv
