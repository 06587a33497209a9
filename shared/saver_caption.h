// The saver window's caption, which the window takes and by which start-up
// recognises a saver that is already running.
#pragma once

namespace tarv {

inline constexpr const char* saverCaption = "Tarv Screensaver Main Form";

}  // namespace tarv
