/*
 * Draws a 108 x 88 scene with antialiasing, then reduces it to a palette bitmap. drawSmallScene
 * paints back to front: the isle, the palm, then the flyer, placed by a transform that paintFlyer
 * sets and undoes. The helpers leave their pen and brush on the painter, so a newly added shape
 * must set what it needs.
 */
#include "small_scene.h"

#include "flyer_shape.h"
#include "palettes.h"
#include "palm_tree.h"
#include "quantise.h"

#include <QPainter>

namespace tarv::draw {

namespace {

void fillOutlined(QPainter& p, const QPainterPath& path, QRgb fill) {
    // The width scales with the transform: within the flyer, 0.9 x 0.62 gives about 0.56 pixel.
    p.setPen(QPen(QColor(flyer::darkGrey), 0.9));
    p.setBrush(QColor(fill));
    p.drawPath(path);
}

void paintWing(QPainter& p, const WingShape& wing, QRgb fill) {
    // Goes backwards so that the first primary ends up above the others; secondaries and arm then
    // cover them where they overlap.
    for (auto it = wing.primaries.rbegin(); it != wing.primaries.rend(); ++it) fillOutlined(p, *it, fill);
    for (const QPainterPath& s : wing.secondaries) fillOutlined(p, s, fill);
    fillOutlined(p, wing.arm, fill);
}

// The frame's shapes, smoothly drawn at a smaller size: at this scale the
// pixel outlines of the frames would swallow the shapes.
void paintFlyer(QPainter& p, int frame, const QTransform& place) {
    using namespace flyer;
    p.save();
    // Replaces the current transform instead of adding to it; restore() brings the old one back.
    p.setTransform(place);
    const FlyerBody body = flyerBody(frame);
    const FlyerHead head = flyerHead();
    paintWing(p, body.farWing, greyGreen);
    p.setPen(QPen(QColor(darkRed), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(body.legs);
    for (const QPainterPath& f : body.tailFeathers) fillOutlined(p, f, green);
    fillOutlined(p, body.body, green);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(greyGreen));
    // Intersected with the body so that the belly's colour cannot spill past its shape.
    p.drawPath(body.belly & body.body);
    paintWing(p, body.nearWing, green);
    fillOutlined(p, head.head, green);
    fillOutlined(p, head.beak, yellow);
    p.setPen(QPen(QColor(darkGrey), 0.9));
    p.drawPath(head.mouth);
    for (const QPainterPath& eye : head.eyes) fillOutlined(p, eye, white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(darkGrey));
    for (const QPainterPath& pupil : head.pupils) p.drawPath(pupil);
    p.restore();
}

void paintIsle(QPainter& p) {
    p.setPen(QPen(QColor(196, 160, 88), 1.0));
    p.setBrush(QColor(238, 214, 146));
    p.drawEllipse(QPointF(34, 79), 26, 5);
    p.setPen(QPen(QColor(110, 100, 230), 1.0, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& wave : {QLineF(6, 84, 16, 84), QLineF(58, 83, 74, 83), QLineF(80, 80, 96, 80),
                               QLineF(66, 77, 72, 77), QLineF(26, 85, 40, 85), QLineF(86, 85, 100, 85)})
        p.drawLine(wave);
}

QImage drawSmallScene() {
    QImage scene(108, 88, QImage::Format_ARGB32);
    scene.fill(Qt::white);
    QPainter p(&scene);
    p.setRenderHint(QPainter::Antialiasing);
    paintIsle(p);
    paintPalmTree(p, {{30, 79}, {28, 52}, {42, 28}, 6.5, 22, 3});
    QTransform place;
    // Points are scaled first and moved afterwards: (50, 50) lands at (52 + 31, 14 + 31) = (83,
    // 45).
    place.translate(52, 14);
    place.scale(0.62, 0.62);
    paintFlyer(p, 4, place);
    return scene;
}

}  // namespace

// Black and white take indexes 0 and 1, leaving up to 254 entries for the other shades.
IndexedImage smallSceneBitmap() { return indexAdaptively(drawSmallScene(), 256, {vga::black, vga::white}); }

}  // namespace tarv::draw
