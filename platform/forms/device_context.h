// Device contexts: handles through which the drawing calls reach the
// pixels of a control's image (internal to the runtime). The pixels live
// in the program; drawing never goes through the display server, so the
// result is the same, bit for bit, on every display.
#pragma once

#include "platform/forms/pixel_buffer.h"
#include "platform/forms/pixels.h"
#include "platform/window_types.h"

#include <functional>

namespace tarv::forms {

struct DeviceContext {
    // The pixels drawn into, opaque 0xFFRRGGBB; owned by the control.
    PixelBuffer* image = nullptr;
    // Told which pixels a drawing call changed.
    std::function<void(const PixelRect&)> changed;
};

// Handles are never 0 and never reused within a run.
HDC registerDeviceContext(DeviceContext* context);
void unregisterDeviceContext(HDC handle);
// The context behind a handle, or null when the handle names none.
DeviceContext* findDeviceContext(HDC handle);

}  // namespace tarv::forms
