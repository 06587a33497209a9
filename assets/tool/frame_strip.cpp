#include "frame_strip.h"

#include "flyer_frames.h"
#include "flyer_shape.h"
#include "png_bytes.h"

#include <QPainter>

namespace tarv::draw {

QByteArray encodeFrameStrip() {
    constexpr int kScale = 3;
    QImage strip(kFramesInBeat * kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    strip.fill(Qt::black);
    {
        QPainter painter(&strip);
        for (int k = 0; k < kFramesInBeat; ++k) painter.drawImage(k * kFrameWidth, 0, drawFlyerFrame(k));
    }
    return encodePng(scaledUp(strip, kScale));
}

}  // namespace tarv::draw
