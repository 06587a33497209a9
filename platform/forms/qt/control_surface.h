// Where a form's windowless controls reach the screen. The runtime paints
// them through Qt's backing store unless the window system offers a
// surface of its own for the form's window (WindowSystemPort): one that
// keeps the controls' pixels on the display server and composes only what
// changed.
#pragma once

#include <vector>

class QColor;
class QRect;

namespace tarv::forms {

class WindowlessControl;

class ControlSurface {
public:
    virtual ~ControlSurface() = default;
    // Draws these rectangles of the window (they may overlap): the
    // background colour, then every visible control that meets them, back
    // to front (the list is front first).
    virtual void draw(const std::vector<QRect>& rects, const QColor& background,
                      const std::vector<WindowlessControl*>& frontToBack) = 0;
    // The control is gone; whatever the surface keeps of it goes too.
    virtual void forget(const WindowlessControl& control) = 0;
};

}  // namespace tarv::forms
