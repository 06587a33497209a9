// The ways a desktop asks Qt programs to draw larger: an environment
// variable or the X resources' Xft.dpi, integer and fractional.
#pragma once

#include "tests/e2e/support/child_process.h"

#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace tarv::e2e {

struct DesktopScale {
    const char* name;
    Environment environment;  // for the program under test
    const char* resources;    // the X resources of the display, or null
};

// Every kind, for the saver, which must cover and paint the whole screen
// under each.
const std::vector<DesktopScale>& desktopScales();
// Two of them, an environment variable and an X resource, for the
// dialogs and the preview.
const std::vector<DesktopScale>& someDesktopScales();

// Sets the display's X resources (the root window's RESOURCE_MANAGER), as
// xrdb does at login; programs read them when they start.
void setDesktopScale(Display* dpy, const DesktopScale& scale);

}  // namespace tarv::e2e
