#pragma once

#include "indexed_image.h"

namespace tarv::draw {

// The configuration dialog's small scene, 108 x 88: the green flyer beside
// a small palm tree, on the white of the monitor's screen.
IndexedImage smallSceneBitmap();

}  // namespace tarv::draw
