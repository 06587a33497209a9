// The argument text of this program's command line, as the system hands
// the command line to it (see argumentTextOf), in UTF-8.
#pragma once

#include <string>

namespace tarv {

std::string argumentTextOfThisProgram();

}  // namespace tarv
