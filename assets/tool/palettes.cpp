/*
 * Lists the colours in index order: a pixel stores its position here, and masked icons rely on
 * black at index 0.
 */
#include "palettes.h"

namespace tarv::draw {

std::vector<QRgb> flyerPalette() {
    using namespace flyer;
    return {black, green, greyGreen, darkGrey, midGrey, darkRed, yellow, white};
}

std::vector<QRgb> vgaPalette() {
    using namespace vga;
    return {black, maroon, darkGreen, olive,  navy, purple,  teal, silver,
            grey,  red,    green,     yellow, blue, magenta, cyan, white};
}

}  // namespace tarv::draw
