#include "monitor.h"

#include "palettes.h"
#include "pixel_mask.h"
#include "quantise.h"

#include <QPainter>

namespace tarv::draw {

namespace {

constexpr int monitorWidth = 189;
constexpr int monitorHeight = 174;
// The screen the dialog covers with its small scene: columns 18 to 170,
// rows 18 to 130, and the shadow row under it.
constexpr QRect screenRect(18, 18, 153, 113);
constexpr QRect bezelRect(3, 3, 183, 146);
constexpr QRect neckRect(78, 149, 33, 11);
constexpr QRect baseRect(44, 159, 101, 13);

PixelMask outline() {
    return PixelMask::fromDrawing(monitorWidth, monitorHeight, false, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(bezelRect, 7, 7);
        p.drawRect(neckRect);
        p.drawRoundedRect(baseRect, 5, 5);
    });
}

// Light from the upper left: white on the edges that face it, grey on
// the others; the recess around the screen the other way round.
void bevel(QImage& canvas, const PixelMask& part, int width, QRgb lit, QRgb shaded) {
    PixelMask inner = part;
    for (int i = 0; i < width; ++i) {
        const PixelMask edge = inner.edges();
        for (int y = 0; y < monitorHeight; ++y) {
            for (int x = 0; x < monitorWidth; ++x) {
                if (!edge.at(x, y)) continue;
                const bool facesLight = !inner.at(x - 1, y) || !inner.at(x, y - 1);
                canvas.setPixel(x, y, facesLight ? lit : shaded);
            }
        }
        inner = inner.interior();
    }
}

PixelMask rectMask(const QRect& r, int radius = 0) {
    return PixelMask::fromDrawing(monitorWidth, monitorHeight, false, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        if (radius > 0)
            p.drawRoundedRect(r, radius, radius);
        else
            p.drawRect(r);
    });
}

QImage drawMonitor() {
    using namespace vga;
    QImage canvas(monitorWidth, monitorHeight, QImage::Format_ARGB32);
    canvas.fill(black);
    const PixelMask shape = outline();
    paintMask(canvas, shape, silver);

    bevel(canvas, rectMask(bezelRect, 7), 3, white, grey);
    paintMask(canvas, rectMask(bezelRect, 7).edges(), black);
    const PixelMask neck = rectMask(neckRect) - rectMask(bezelRect, 7);
    bevel(canvas, neck, 1, silver, grey);
    bevel(canvas, rectMask(baseRect, 5), 2, white, grey);
    paintMask(
        canvas,
        rectMask(baseRect, 5).edges() | (rectMask(neckRect).edges() - rectMask(bezelRect, 7).interior()),
        black);

    // The recess: shaded above and left of the glass, lit below and right.
    const QRect recess = screenRect.adjusted(-4, -4, 4, 5);
    bevel(canvas, rectMask(recess, 3), 2, grey, white);
    // A lip of the bezel's own colour keeps every black pixel of the glass
    // inside the screen rectangle; the grey shadow line lies under it.
    paintMask(canvas, rectMask(screenRect.adjusted(-2, -2, 2, 3)), silver);
    paintMask(canvas, rectMask(QRect(screenRect.left(), screenRect.bottom() + 1, screenRect.width(), 1)),
              grey);
    paintMask(canvas, rectMask(screenRect), black);

    // Controls on the lower bezel: vents at the left, the power light and
    // its button at the right.
    for (int i = 0; i < 5; ++i) paintMask(canvas, rectMask(QRect(20 + i * 6, 140, 3, 4)), grey);
    paintMask(canvas, rectMask(QRect(150, 140, 8, 4)), grey);
    paintMask(canvas, rectMask(QRect(151, 140, 6, 1)), white);
    paintMask(canvas, rectMask(QRect(163, 140, 5, 4)), darkGreen);
    paintMask(canvas, rectMask(QRect(163, 140, 4, 3)), green);
    return canvas;
}

}  // namespace

IndexedImage monitorBitmap() { return indexExactly(drawMonitor(), vgaPalette()); }

IndexedImage monitorMaskBitmap() {
    using namespace vga;
    const PixelMask shape = outline();
    QImage mask(monitorWidth, monitorHeight, QImage::Format_ARGB32);
    mask.fill(white);
    paintMask(mask, shape, black);
    return indexExactly(mask, {black, white});
}

}  // namespace tarv::draw
