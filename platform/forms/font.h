// A font as forms name it: face, size in points, weight and slant.
#pragma once

#include <string>

namespace tarv::forms {

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    int weight = 400;    // 400 regular, 600 demibold, 700 bold
    bool italic = false;
};

}  // namespace tarv::forms
