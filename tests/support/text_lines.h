#pragma once

#include <string>
#include <vector>

namespace tarv::test {

// The text's lines, without their line ends: what a program told on
// standard error, one report a line.
std::vector<std::string> Lines(const std::string& text);

}  // namespace tarv::test
