#include "platform/forms/qt/device_pixels.h"

#include <QByteArray>

namespace tarv::forms {

void useDevicePixels() {
    // A scale factor set for the whole desktop or for each screen applies
    // even with high-DPI scaling off, so both go.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_USE_PHYSICAL_DPI");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Without it Xft.dpi (e.g. 144 or 192) still sets the logical DPI:
    // fonts would grow past the controls made for them, and the screen's
    // twips per pixel would shrink below the 15 the layout is made for.
    qputenv("QT_FONT_DPI", "96");
}

}  // namespace tarv::forms
