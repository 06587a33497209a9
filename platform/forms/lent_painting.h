// A windowed control lent to another client's window while its own form
// stays hidden (a preview box inside a host's window) is on the screen,
// but Qt paints only what lies in a shown form: the window system paints
// such a control itself (WindowSystemPort::controlLookChanged), whenever
// its look changes.
#pragma once

namespace tarv::forms {

class WindowedControl;

// Each control calls this after a change of what it shows.
void lookChanged(WindowedControl& control);

}  // namespace tarv::forms
