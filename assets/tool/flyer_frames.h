#pragma once

#include "indexed_image.h"

#include <QImage>

namespace tarv::draw {

// Frame `frame` (0 to 7) of the wing beat, 85 x 78, in the eight flyer
// colours on black.
QImage drawFlyerFrame(int frame);
IndexedImage flyerFrameBitmap(int frame);

}  // namespace tarv::draw
