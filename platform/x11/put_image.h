// Qt's RGB32 pixels sent to the X server as they are.
#pragma once

#include <cstdint>

typedef struct xcb_connection_t xcb_connection_t;
class QImage;

namespace tarv::x11 {

// Whether the server takes Qt's RGB32 rows as they are: pixels of depth
// 24 stored in 32 bits, rows padded to 32 bits, in the host's byte order.
bool takesRgb32AsItIs(xcb_connection_t* c);

// Sends an image of RGB32 pixels to a drawable of depth 24 at (x, y), in
// as many requests as the server's request size needs.
void put(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc, const QImage& pixels, int x, int y);

}  // namespace tarv::x11
