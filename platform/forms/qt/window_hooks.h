// Hooks through which a window system under the Qt back end draws forms
// and lent controls its own way. A window system port that also derives
// from QtWindowHooks is asked; any other leaves everything to Qt.
#pragma once

#include "platform/forms/qt/control_surface.h"

#include <memory>

class QWidget;

namespace tarv::forms {

class QtWindowHooks {
public:
    virtual ~QtWindowHooks() = default;
    // A surface of the window system's own for a form's native window, on
    // which its windowless controls are drawn; null leaves them to Qt's
    // backing store. Only forms without windowed controls ask.
    virtual std::unique_ptr<ControlSurface> makeControlSurface(QWidget& window) = 0;
    // A windowed control's look has changed. A control lent to another
    // client's window while its own form stays hidden (a preview box in a
    // host's window) is on the screen, but Qt paints only what lies in a
    // shown form: the window system paints such a control itself.
    virtual void controlLookChanged(QWidget& control) = 0;
};

// The installed window system's hooks, or null when it has none.
QtWindowHooks* qtWindowHooks();

}  // namespace tarv::forms
