#pragma once

#include "indexed_image.h"

namespace tarv::draw {

// The saver window shows the night scene at the lower left of an
// 800 x 600 screen and the water strip along the lower right, drawn over
// the scene's right edge; the waves of both are laid out in screen
// coordinates so that they run on from one picture into the other.
IndexedImage nightSceneBitmap();  // 358 x 199
IndexedImage waterStripBitmap();  // 452 x 34

}  // namespace tarv::draw
