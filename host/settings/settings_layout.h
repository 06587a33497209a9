#pragma once

// Where the settings window's controls sit, in pixels of its client area:
// a fixed panel, like the display settings it stands in for.

#include <QRect>

namespace tarv::host::layout {

inline constexpr QSize window{400, 408};
// The monitor's bezel and, inside it, the preview area of the saver's own
// preview size.
inline constexpr QRect bezel{114, 12, 172, 132};
inline constexpr QRect preview{124, 22, 152, 112};
inline constexpr QRect status{16, 150, 368, 32};

inline constexpr QRect group{12, 186, 376, 172};
// Inside the group box.
inline constexpr QRect use{12, 22, 352, 22};
inline constexpr QRect waitLabel{12, 52, 60, 24};
inline constexpr QRect wait{76, 52, 72, 24};
inline constexpr QRect minutes{154, 52, 100, 24};
inline constexpr QRect askPassword{12, 82, 352, 22};
// Under the protection box: said while no password is set.
inline constexpr QRect noPassword{32, 104, 332, 32};
inline constexpr QRect about{12, 140, 110, 26};
inline constexpr QRect password{133, 140, 110, 26};
inline constexpr QRect test{254, 140, 110, 26};

inline constexpr QRect close{288, 370, 100, 28};

}  // namespace tarv::host::layout
