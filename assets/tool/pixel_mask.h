#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <vector>

namespace tarv::draw {

// A set of pixels of a small picture. Shapes are drawn as masks first and
// painted afterwards, so that every shape gets a crisp one-pixel outline
// in an exact palette colour instead of antialiased fringes.
class PixelMask {
public:
    PixelMask(int width, int height);

    // The pixels at least half covered by what `draw` paints.
    static PixelMask fromDrawing(int width, int height, bool antialias,
                                 const std::function<void(QPainter&)>& draw);
    static PixelMask fromPath(int width, int height, const QPainterPath& path);
    // A thin line, one pixel wide, without gaps.
    static PixelMask fromLine(int width, int height, const QPainterPath& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool at(int x, int y) const;
    void set(int x, int y, bool on);

    PixelMask operator|(const PixelMask& other) const;
    PixelMask operator&(const PixelMask& other) const;
    PixelMask operator-(const PixelMask& other) const;
    // The pixels whose four neighbours all lie in the mask.
    PixelMask interior() const;
    // The pixels of the mask that touch a pixel outside it.
    PixelMask edges() const { return *this - interior(); }
    bool empty() const;
    PixelMask shifted(int dx, int dy) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> bits_;
};

// Paints `fill` on the mask's interior and `outline` on its edge pixels.
// Edges facing the sides not listed in `outlinedSides` stay filled
// (1 left, 2 right, 4 up, 8 down).
void paintOutlined(QImage& canvas, const PixelMask& mask, QRgb fill, QRgb outline, int outlinedSides = 15);
void paintMask(QImage& canvas, const PixelMask& mask, QRgb colour);

// Paints overlapping parts one over the other, each with `fill` and an
// outline in `seam`, then outlines the silhouette of them all in
// `outline`; the seams show where one feather lies over the next.
// Returns the silhouette.
PixelMask paintLayered(QImage& canvas, const std::vector<PixelMask>& parts, QRgb fill, QRgb seam,
                       QRgb outline);

}  // namespace tarv::draw
