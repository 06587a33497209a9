/*
 * Draws the beat's frames left to right into a 680 x 78 strip, then encodes an enlarged copy once
 * the painter is closed.
 */
#include "frame_strip.h"

#include "flyer_frames.h"
#include "flyer_shape.h"
#include "png_bytes.h"

#include <QPainter>

namespace tarv::draw {

QByteArray encodeFrameStrip() {
    constexpr int scale = 3;
    QImage strip(framesInBeat * frameWidth, frameHeight, QImage::Format_RGB32);
    strip.fill(Qt::black);
    {
        QPainter painter(&strip);
        for (int k = 0; k < framesInBeat; ++k) painter.drawImage(k * frameWidth, 0, drawFlyerFrame(k));
    }
    return encodePng(scaledUp(strip, scale));
}

}  // namespace tarv::draw
