// Where a form's windowless controls reach the screen. The runtime paints
// them through Qt's backing store unless the platform offers a surface of
// its own for the form's window: one that keeps the controls' pixels on
// the display server and composes only what changed.
#pragma once

#include <memory>
#include <vector>

class QColor;
class QRect;
class QWidget;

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

// Makes the surface for a form's native window, or null when the platform
// has none for it. Only forms without windowed controls ask.
using ControlSurfaceMaker = std::unique_ptr<ControlSurface> (*)(QWidget& window);
void setControlSurfaceMaker(ControlSurfaceMaker maker);
ControlSurfaceMaker controlSurfaceMaker();

}  // namespace tarv::forms
