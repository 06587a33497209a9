#include "flyer_shape.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace tarv::draw {

namespace {

// One wing beat. elevation: degrees above level of the wing's span;
// sweep: how far the span leans back; reach: foreshortening of the span;
// chord: direction from the leading to the trailing edge (degrees, 0 to
// the right, 90 down); bob: the body's vertical shift, up while the wings
// push down.
struct Pose {
    double elevation;
    double sweep;
    double reach;
    double chord;
    double bob;
    double tailTilt;  // degrees, positive tips the tail down
};

constexpr Pose poses[framesInBeat] = {
    {-90, 0.30, 0.84, 178, -1.0, 6},  // fully down, hanging below the body
    {-42, 0.95, 0.86, 200, -0.5, 2},  // swept back and down
    {40, 0.80, 0.66, 115, 0.5, -5},   // rising, bunched over the back
    {84, 0.22, 0.94, 149, 1.0, -8},   // fully raised
    {62, 0.40, 0.96, 139, 1.0, -5},   // raised, starting down
    {16, 1.00, 0.88, 100, 0.5, 0},    // level, stretched back
    {-14, 1.00, 0.86, 112, 0.0, 3},   // just below level
    {-64, 0.50, 0.90, 190, -1.0, 5},  // down below the body
};

QPointF unit(QPointF v) {
    const double n = std::hypot(v.x(), v.y());
    return v / n;
}

QPainterPath ellipseAt(QPointF centre, double rx, double ry, double degrees) {
    QPainterPath local;
    local.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    return t.map(local);
}

// A wing built in its own coordinates (u along the span, v towards the
// trailing edge) and mapped onto the frame: the trailing edge always
// faces back or down, the way a cartoon wing reads from the side.
WingShape wing(QPointF shoulder, const Pose& pose, double length) {
    const double e = pose.elevation * std::numbers::pi / 180.0;
    const QPointF span = unit(QPointF(-pose.sweep, -std::sin(e)));
    const double c = pose.chord * std::numbers::pi / 180.0;
    const QPointF chord(std::cos(c), std::sin(c));
    const QTransform toFrame(span.x(), span.y(), chord.x(), chord.y(), shoulder.x(), shoulder.y());
    const double L = length * pose.reach;

    WingShape w;
    QPainterPath arm;
    arm.moveTo(-3, -3);
    arm.quadTo(0.28 * L, -7.5, 0.58 * L, -4.5);
    arm.lineTo(0.62 * L, 9.0);
    arm.quadTo(0.32 * L, 14.5, 0, 12.5);
    arm.quadTo(-5, 5, -3, -3);
    w.arm = toFrame.map(arm);

    for (int i = 0; i < 4; ++i) {
        QPainterPath scallop;
        scallop.addEllipse(QPointF(0.06 * L + i * 0.15 * L, 12.0 - i * 0.6), 0.10 * L, 3.4);
        w.secondaries.push_back(toFrame.map(scallop));
    }
    for (int j = 0; j < 5; ++j) {
        const double len = L * (0.60 - 0.055 * j);
        QPainterPath feather;
        feather.moveTo(0, -2.6);
        feather.lineTo(len - 3.0, -2.6);
        feather.quadTo(len + 1.0, -2.4, len + 1.0, 0.4);
        feather.quadTo(len - 1.0, 2.8, len - 4.0, 2.8);
        feather.lineTo(0, 2.8);
        feather.closeSubpath();
        QTransform place;
        place.translate(0.40 * L, -1.5 + j * 2.7);
        place.rotate(2 + j * 10);
        w.primaries.push_back(toFrame.map(place.map(feather)));
    }
    return w;
}

}  // namespace

QPainterPath WingShape::whole() const {
    QPainterPath all = arm;
    for (const QPainterPath& p : secondaries) all.addPath(p);
    for (const QPainterPath& p : primaries) all.addPath(p);
    all.setFillRule(Qt::WindingFill);
    return all;
}

FlyerHead flyerHead() {
    FlyerHead h;
    h.head = ellipseAt(QPointF(61.0, 40.5), 13.5, 12.5, 0);
    h.eyes[0] = ellipseAt(QPointF(67.0, 40.0), 4.35, 5.4, 0);
    h.eyes[1] = ellipseAt(QPointF(72.6, 40.0), 4.35, 5.4, 0);
    // Pupils to the front of each eye: the flyer looks where it flies.
    h.pupils[0].addRect(QRectF(67, 39, 2, 4));
    h.pupils[1].addRect(QRectF(73, 39, 2, 4));
    h.glints[0].addRect(QRectF(67, 39, 1, 1));
    h.glints[1].addRect(QRectF(73, 39, 1, 1));
    QPainterPath beak;
    beak.moveTo(67.0, 44.2);
    beak.cubicTo(72.0, 43.8, 77.0, 45.5, 79.6, 48.6);
    beak.cubicTo(77.0, 51.0, 72.0, 53.0, 67.0, 53.0);
    beak.closeSubpath();
    h.beak = beak;
    QPainterPath mouth;
    mouth.moveTo(71.0, 50.0);
    mouth.lineTo(77.0, 49.5);
    h.mouth = mouth;
    return h;
}

FlyerBody flyerBody(int frame) {
    const Pose& pose = poses[frame];
    const double bob = pose.bob;
    FlyerBody b;
    b.farWing = wing(QPointF(47, 38 + bob), pose, 34);
    b.nearWing = wing(QPointF(39, 42 + bob), pose, 40);
    b.body = ellipseAt(QPointF(37, 48 + bob), 24, 14, -10);
    b.belly = ellipseAt(QPointF(38, 50 + bob), 21, 11, -10) - ellipseAt(QPointF(40, 44 + bob), 23, 11.5, -10);

    for (int i = 0; i < 3; ++i) {
        const double angle = 184 + pose.tailTilt + (i - 1) * 14;
        const double a = angle * std::numbers::pi / 180.0;
        const QPointF root(23, 49 + bob);
        const double len = 19 - std::abs(i - 1) * 3;
        b.tailFeathers.push_back(
            ellipseAt(root + QPointF(std::cos(a), std::sin(a)) * (len / 2), len / 2 + 1, 3.4, angle));
    }
    QPainterPath legs;
    legs.moveTo(35, 60 + bob);
    legs.lineTo(31, 67 + bob);
    legs.moveTo(42, 60 + bob);
    legs.lineTo(39, 67 + bob);
    b.legs = legs;
    QPainterPath toes;
    for (double x : {31.0, 39.0}) {
        toes.moveTo(x, 67 + bob);
        toes.lineTo(x - 3, 68 + bob);
        toes.moveTo(x, 67 + bob);
        toes.lineTo(x + 2, 69 + bob);
    }
    b.toes = toes;
    return b;
}

}  // namespace tarv::draw
