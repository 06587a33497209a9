#pragma once

// Where the settings window's controls sit, in pixels of its client area:
// a fixed panel, like the display settings it stands in for.

#include <QRect>

namespace tarv::host::layout {

inline constexpr QSize kWindow{400, 372};
// The monitor's bezel and, inside it, the preview area of the saver's own
// preview size.
inline constexpr QRect kBezel{114, 12, 172, 132};
inline constexpr QRect kPreview{124, 22, 152, 112};
inline constexpr QRect kStatus{16, 150, 368, 32};

inline constexpr QRect kGroup{12, 186, 376, 136};
// Inside the group box.
inline constexpr QRect kUse{12, 22, 352, 22};
inline constexpr QRect kWaitLabel{12, 52, 60, 24};
inline constexpr QRect kWait{76, 52, 72, 24};
inline constexpr QRect kMinutes{154, 52, 100, 24};
inline constexpr QRect kAskPassword{12, 82, 352, 22};
inline constexpr QRect kAbout{12, 106, 110, 26};
inline constexpr QRect kPassword{133, 106, 110, 26};
inline constexpr QRect kTest{254, 106, 110, 26};

inline constexpr QRect kClose{288, 334, 100, 28};

}  // namespace tarv::host::layout
