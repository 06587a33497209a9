#include "flyer_frames.h"

#include "flyer_shape.h"
#include "palettes.h"
#include "pixel_mask.h"
#include "quantise.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace tarv::draw {

namespace {

PixelMask mask(const QPainterPath& path) { return PixelMask::fromPath(frameWidth, frameHeight, path); }
PixelMask line(const QPainterPath& path) { return PixelMask::fromLine(frameWidth, frameHeight, path); }

PixelMask thick(const QPainterPath& centre, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return mask(stroker.createStroke(centre));
}

// The arm lies over the secondaries, the primaries from the wing tip's
// outer feather inwards, so each seam runs along a feather's leading edge.
std::vector<PixelMask> wingLayers(const WingShape& wing) {
    std::vector<PixelMask> layers;
    for (auto it = wing.primaries.rbegin(); it != wing.primaries.rend(); ++it) layers.push_back(mask(*it));
    for (const QPainterPath& s : wing.secondaries) layers.push_back(mask(s));
    layers.push_back(mask(wing.arm));
    return layers;
}

void paintHead(QImage& canvas, const FlyerHead& head) {
    using namespace flyer;
    paintOutlined(canvas, mask(head.head), green, darkGrey);
    const PixelMask beak = mask(head.beak);
    // The tip keeps its yellow: no outline on the side the beak points
    // to, and its last column yellow whatever its neighbours.
    paintOutlined(canvas, beak, yellow, darkGrey, 1 | 4 | 8);
    int tip = 0;
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) tip = beak.at(x, y) ? std::max(tip, x) : tip;
    }
    for (int y = 0; y < frameHeight; ++y) {
        if (beak.at(tip, y)) canvas.setPixel(tip, y, yellow);
    }
    paintMask(canvas, line(head.mouth) & beak.interior(), darkGrey);
    for (const QPainterPath& eye : head.eyes) paintOutlined(canvas, mask(eye), white, darkGrey);
    for (const QPainterPath& pupil : head.pupils) paintMask(canvas, mask(pupil), darkGrey);
    for (const QPainterPath& glint : head.glints) paintMask(canvas, mask(glint), white);
}

}  // namespace

QImage drawFlyerFrame(int frame) {
    using namespace flyer;
    QImage canvas(frameWidth, frameHeight, QImage::Format_ARGB32);
    canvas.fill(black);
    const FlyerBody body = flyerBody(frame);
    const FlyerHead head = flyerHead();

    paintLayered(canvas, wingLayers(body.farWing), greyGreen, midGrey, darkGrey);

    const PixelMask legs = thick(body.legs, 2.2);
    paintOutlined(canvas, legs, darkRed, darkRed);
    paintMask(canvas, line(body.toes) - legs, midGrey);

    // Tail feathers under the body, the head over it.
    std::vector<PixelMask> trunk;
    for (const QPainterPath& feather : body.tailFeathers) trunk.push_back(mask(feather));
    const PixelMask headMask = mask(head.head);
    trunk.push_back(mask(body.body));
    const PixelMask silhouette = paintLayered(canvas, trunk, green, greyGreen, darkGrey);
    paintMask(canvas, mask(body.belly) & (silhouette.interior() - headMask), greyGreen);

    paintLayered(canvas, wingLayers(body.nearWing), green, darkGrey, darkGrey);
    paintHead(canvas, head);
    return canvas;
}

IndexedImage flyerFrameBitmap(int frame) { return indexExactly(drawFlyerFrame(frame), flyerPalette()); }

}  // namespace tarv::draw
