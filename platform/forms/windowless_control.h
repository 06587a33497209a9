// Controls that have no window of their own (labels, images, shapes): the
// form draws them in its drawing order, they take no focus, and every
// mouse event over them reaches the form.
#pragma once

#include "platform/forms/geometry.h"

namespace tarv::forms {

class Canvas;
class Form;
class Picture;
struct BackEndAccess;

class WindowlessControl {
public:
    WindowlessControl(Form& form, TwipsRect place);
    virtual ~WindowlessControl();
    WindowlessControl(const WindowlessControl&) = delete;
    WindowlessControl& operator=(const WindowlessControl&) = delete;

    double Left() const { return place_.left; }
    double Top() const { return place_.top; }
    double Width() const { return place_.width; }
    double Height() const { return place_.height; }
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    bool Visible() const { return visible_; }
    void setVisible(bool visible);

    // Each kind paints itself through the back end's canvas (back_end.h).
    virtual void paint(Canvas& canvas) const = 0;
    // When all the control shows is an opaque picture, unscaled at its
    // top-left corner: that picture, which a surface may keep once for
    // every control showing it. Null when the control draws anything else.
    virtual const Picture* plainPicture() const { return nullptr; }

protected:
    Form& form() const { return form_; }
    // Asks the form to repaint the control's rectangle.
    void invalidate() const;
    double tppX() const;
    double tppY() const;

private:
    friend struct BackEndAccess;
    void moveTo(TwipsRect place);

    Form& form_;
    TwipsRect place_;
    bool visible_ = true;
};

}  // namespace tarv::forms
