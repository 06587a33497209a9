#pragma once

#include <QByteArray>
#include <QImage>

namespace tarv::draw {

// The picture as PNG bytes, for the desktop icon and the documentation;
// the saver itself only carries bitmaps and icon files.
QByteArray encodePng(const QImage& picture);

// Each pixel as a square of factor x factor pixels.
QImage scaledUp(const QImage& picture, int factor);

}  // namespace tarv::draw
