#include "platform/x11/put_image.h"

#include <QImage>
#include <QSysInfo>
#include <algorithm>

#include <xcb/xcb.h>

namespace tarv::x11 {

bool takesRgb32AsItIs(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const auto hostOrder =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != hostOrder) return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == 24) return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    return false;
}

void put(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc, const QImage& pixels, int x, int y) {
    const auto stride = static_cast<std::uint32_t>(pixels.bytesPerLine());
    constexpr std::uint32_t putImageHeader = 24;
    const std::uint32_t maxBytes = xcb_get_maximum_request_length(c) * 4 - putImageHeader;
    const int rowsPerRequest = std::max(1, static_cast<int>(maxBytes / stride));
    for (int row = 0; row < pixels.height(); row += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, pixels.height() - row);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, static_cast<std::uint16_t>(pixels.width()),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y + row), 0, 24, static_cast<std::uint32_t>(rows) * stride,
                      pixels.constScanLine(row));
    }
}

}  // namespace tarv::x11
