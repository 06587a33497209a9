#pragma once

#include "indexed_image.h"

#include <QImage>

#include <vector>

namespace tarv::draw {

// A 32 x 32 icon in the sixteen classic colours and the pixels through
// which the screen shows (rows top-down, empty when none).
struct IconPicture {
    IndexedImage image;
    std::vector<bool> transparent;
};

IconPicture perchedFlyerIcon();  // the saver window's and the program's own icon
IconPicture keysIcon();          // the unlock dialog
IconPicture dotsIcon();          // the configuration dialog and the preview

// The sizes beside 32 in which the program's icon is installed.
inline constexpr int desktopIconSizes[] = {16, 48, 256};

// The icon as an ARGB picture, transparent where the mask says so.
QImage iconImage(const IconPicture& icon);

}  // namespace tarv::draw
