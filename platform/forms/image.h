// An image control: shows its picture unscaled at its top-left corner and
// takes the picture's size whenever a picture is assigned.
#pragma once

#include "platform/forms/picture.h"
#include "platform/forms/windowless_control.h"

namespace tarv::forms {

class Image : public WindowlessControl {
public:
    Image(Form& form, TwipsRect place);

    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture);

    void paint(Canvas& canvas) const override;
    const Picture* plainPicture() const override;

private:
    Picture picture_;
};

}  // namespace tarv::forms
