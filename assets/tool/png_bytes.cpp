/*
 * Encodes pictures as PNG in memory, throwing when Qt cannot write them, and enlarges them by
 * whole factors; the fast transformation repeats pixels, so no blended colours appear.
 */
#include "png_bytes.h"

#include <QBuffer>

#include <stdexcept>

namespace tarv::draw {

QByteArray encodePng(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
    return bytes;
}

QImage scaledUp(const QImage& picture, int factor) {
    return picture.scaled(picture.width() * factor, picture.height() * factor, Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
}

}  // namespace tarv::draw
