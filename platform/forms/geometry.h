// Placement of forms and controls, in twips.
#pragma once

namespace tarv::forms {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

}  // namespace tarv::forms
