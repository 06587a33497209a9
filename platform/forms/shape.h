// A rectangle shape: an opaque fill and a solid border drawn inside it.
#pragma once

#include "platform/forms/colour.h"
#include "platform/forms/windowless_control.h"

namespace tarv::forms {

enum class FillStyle { Solid = 0, Transparent = 1 };

class Shape : public WindowlessControl {
public:
    Shape(Form& form, TwipsRect place);

    void setFillStyle(FillStyle style);
    void setFillColor(OleColor colour);
    void setBorderColor(OleColor colour);
    void setBorderWidth(int pixels);

    void paint(Canvas& canvas) const override;

private:
    FillStyle fillStyle_ = FillStyle::Transparent;
    OleColor fillColor_ = 0x00000000;
    OleColor borderColor_ = 0x80000008;  // window text
    int borderWidth_ = 1;
};

}  // namespace tarv::forms
