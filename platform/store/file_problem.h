// Telling the user of a fault in a file the program reads: one line on
// standard error, "tarv: <file>:<line>: <problem>", without ":<line>" for a
// fault of the whole file (line 0).
#pragma once

#include <filesystem>
#include <string>

namespace tarv {

void reportFileProblem(const std::filesystem::path& file, int line, const std::string& problem);

// The same, but each line only the first time in a run: for a file that is
// read again and again while it stays the same.
void reportFileProblemOnce(const std::filesystem::path& file, int line, const std::string& problem);

}  // namespace tarv
