/*
 * Turns vector drawing into yes-or-no pixels and paints those onto an image in exact colours.
 * Drawing goes through fromDrawing, which thresholds coverage into one byte per pixel; the set
 * operations and interior() derive new masks from old ones, and the paint functions write them out
 * pixel by pixel without blending. Reads beyond the border give false and writes there are
 * dropped, which the neighbour tests and shifted() rely on. Masks combined with one another must
 * have the same size.
 */
#include "pixel_mask.h"

#include <QPainter>

namespace tarv::draw {

PixelMask::PixelMask(int width, int height)
    : width_(width), height_(height), bits_(std::size_t(width) * std::size_t(height), 0) {}

PixelMask PixelMask::fromDrawing(int width, int height, bool antialias,
                                 const std::function<void(QPainter&)>& draw) {
    QImage ink(width, height, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        // Lives in its own block so that painting has ended before the pixels are read below.
        QPainter painter(&ink);
        painter.setRenderHint(QPainter::Antialiasing, antialias);
        draw(painter);
    }
    PixelMask mask(width, height);
    for (int y = 0; y < height; ++y) {
        // The drawn colour plays no part, just its alpha: 128 of 255 counts as covered, 127 does
        // not.
        for (int x = 0; x < width; ++x) mask.set(x, y, qAlpha(ink.pixel(x, y)) >= 128);
    }
    return mask;
}

PixelMask PixelMask::fromPath(int width, int height, const QPainterPath& path) {
    return fromDrawing(width, height, true, [&](QPainter& p) { p.fillPath(path, Qt::white); });
}

PixelMask PixelMask::fromLine(int width, int height, const QPainterPath& path) {
    return fromDrawing(width, height, false, [&](QPainter& p) {
        // Width 0 is a cosmetic pen, one pixel wide whatever the transform. With antialiasing the
        // line's coverage could be spread over two pixels, both below the threshold, and leave
        // gaps.
        p.setPen(QPen(Qt::white, 0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

bool PixelMask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return bits_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] != 0;
}

void PixelMask::set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    bits_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = on ? 1 : 0;
}

bool PixelMask::empty() const {
    for (std::uint8_t b : bits_) {
        if (b) return false;
    }
    return true;
}

PixelMask PixelMask::operator|(const PixelMask& other) const {
    PixelMask out = *this;
    for (std::size_t i = 0; i < bits_.size(); ++i) out.bits_[i] = bits_[i] | other.bits_[i];
    return out;
}

PixelMask PixelMask::operator&(const PixelMask& other) const {
    PixelMask out = *this;
    for (std::size_t i = 0; i < bits_.size(); ++i) out.bits_[i] = bits_[i] & other.bits_[i];
    return out;
}

PixelMask PixelMask::operator-(const PixelMask& other) const {
    PixelMask out = *this;
    // The bytes hold 0 or 1, so the negation flips them and the & keeps what lies here but not in
    // the other mask.
    for (std::size_t i = 0; i < bits_.size(); ++i) out.bits_[i] = bits_[i] & std::uint8_t(!other.bits_[i]);
    return out;
}

// Pixels on the picture's border never count as interior, since their outer neighbour reads as
// false; edges() therefore includes them.
PixelMask PixelMask::interior() const {
    PixelMask out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            out.set(x, y, at(x, y) && at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1));
    }
    return out;
}

PixelMask PixelMask::shifted(int dx, int dy) const {
    PixelMask out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        // Pixels moved past the border vanish, and the strip they uncover stays clear.
        for (int x = 0; x < width_; ++x) out.set(x + dx, y + dy, at(x, y));
    }
    return out;
}

void paintOutlined(QImage& canvas, const PixelMask& mask, QRgb fill, QRgb outline, int outlinedSides) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (!mask.at(x, y)) continue;
            const bool edge =
                ((outlinedSides & 1) && !mask.at(x - 1, y)) || ((outlinedSides & 2) && !mask.at(x + 1, y)) ||
                ((outlinedSides & 4) && !mask.at(x, y - 1)) || ((outlinedSides & 8) && !mask.at(x, y + 1));
            canvas.setPixel(x, y, edge ? outline : fill);
        }
    }
}

void paintMask(QImage& canvas, const PixelMask& mask, QRgb colour) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.at(x, y)) canvas.setPixel(x, y, colour);
        }
    }
}

PixelMask paintLayered(QImage& canvas, const std::vector<PixelMask>& parts, QRgb fill, QRgb seam,
                       QRgb outline) {
    PixelMask silhouette(canvas.width(), canvas.height());
    for (const PixelMask& part : parts) {
        paintOutlined(canvas, part, fill, seam);
        silhouette = silhouette | part;
    }
    // Comes after all parts, so that the outline replaces the seam colour wherever a part's edge
    // is also the outer edge.
    paintMask(canvas, silhouette.edges(), outline);
    return silhouette;
}

}  // namespace tarv::draw
