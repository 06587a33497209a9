#pragma once

#include "indexed_image.h"

namespace tarv::draw {

// The configuration dialog's monitor, 189 x 174 in sixteen colours, black
// outside its outline, and its mask: black where the monitor is, white
// elsewhere. The dialog ANDs the mask onto its background and XORs the
// monitor over it, so both come from one outline.
IndexedImage monitorBitmap();
IndexedImage monitorMaskBitmap();

}  // namespace tarv::draw
