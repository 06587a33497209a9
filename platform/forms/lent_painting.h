// A windowed control lent to another client's window while its own form
// stays hidden (a preview box inside a host's window) is on the screen,
// but Qt paints only what lies in a shown form: the platform paints such
// a control itself, whenever its look changes.
#pragma once

class QWidget;

namespace tarv::forms {

class WindowedControl;

// Is given the control's window.
using LentPainter = void (*)(QWidget& window);

// The platform's painter; null leaves lent controls unpainted (tests).
void setLentPainter(LentPainter painter);

// Each control calls this after a change of what it shows.
void lookChanged(WindowedControl& control);

}  // namespace tarv::forms
