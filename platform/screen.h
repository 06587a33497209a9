// The screen as forms see it, in twips, asked of the installed System
// each time.
#pragma once

#include "platform/system.h"

namespace tarv {

struct ScreenInfo {
    double Width() const { return system().ScreenWidth(); }
    double Height() const { return system().ScreenHeight(); }
    double TwipsPerPixelX() const { return system().TwipsPerPixelX(); }
    double TwipsPerPixelY() const { return system().TwipsPerPixelY(); }
};
inline constexpr ScreenInfo Screen{};

}  // namespace tarv
