// Parameterised cases are named after their row's name, so that ctest
// lists readable names that stay the same from build to build.
#pragma once

#include <string>

namespace tarv::test {

inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace tarv::test
