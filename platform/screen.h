// The screen as forms see it, in twips, asked of the installed
// RuntimeServices each time.
#pragma once

#include "platform/runtime_services.h"

namespace tarv {

struct ScreenInfo {
    double Width() const { return runtimeServices().ScreenWidth(); }
    double Height() const { return runtimeServices().ScreenHeight(); }
    double TwipsPerPixelX() const { return runtimeServices().TwipsPerPixelX(); }
    double TwipsPerPixelY() const { return runtimeServices().TwipsPerPixelY(); }
};
inline constexpr ScreenInfo Screen{};

}  // namespace tarv
