#pragma once

#include <QString>

namespace tarv::host {

// The tarv that sits beside this program's own executable (the build tree,
// or an installed bin folder), else the one on PATH; empty when there is
// none. The result is an absolute path, run without a shell.
QString findTarvProgram();

// Said to the user when findTarvProgram finds nothing.
QString tarvNotFoundText();

}  // namespace tarv::host
