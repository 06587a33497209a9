#include "tests/e2e/support/desktop_scale.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace tarv::e2e {

const std::vector<DesktopScale>& desktopScales() {
    static const std::vector<DesktopScale> scales{
        {"QtScaleFactor2", {{"QT_SCALE_FACTOR", "2"}}, nullptr},
        {"QtScaleFactor1_5", {{"QT_SCALE_FACTOR", "1.5"}}, nullptr},
        {"ScreenScaleFactors2", {{"QT_SCREEN_SCALE_FACTORS", "2"}}, nullptr},
        {"XftDpi144", {}, "Xft.dpi:\t144\n"},
        {"XftDpi192", {}, "Xft.dpi:\t192\n"},
    };
    return scales;
}

const std::vector<DesktopScale>& someDesktopScales() {
    static const std::vector<DesktopScale> scales{desktopScales()[0], desktopScales()[3]};
    return scales;
}

void setDesktopScale(Display* dpy, const DesktopScale& scale) {
    if (!scale.resources) return;
    XChangeProperty(dpy, DefaultRootWindow(dpy), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(scale.resources),
                    static_cast<int>(std::strlen(scale.resources)));
    XSync(dpy, False);
}

}  // namespace tarv::e2e
