/*
 * Paints a palm from the ground up: a trunk along a curve from base to crown, then back fronds,
 * coconuts and front fronds around the crown. The trunk and each frond follow a quadratic curve,
 * found point by point and covered with short segments or leaflets. One generator, seeded from the
 * tree, feeds the fronds in turn, so changing their order or number alters those painted after.
 */
#include "palm_tree.h"

#include "fixed_random.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace tarv::draw {

namespace {

// t runs from 0 at the base to 1 at the crown; the bend only pulls the curve towards itself.
QPointF bezier(const PalmTree& p, double t) {
    const double u = 1 - t;
    return u * u * p.base + 2 * u * t * p.bend + t * t * p.crown;
}

// The curve's derivative, turned a quarter and scaled to length 1. The derivative must not be
// zero, so base and bend, and bend and crown, have to differ.
QPointF normalAt(const PalmTree& p, double t) {
    const QPointF d = 2 * (1 - t) * (p.bend - p.base) + 2 * t * (p.crown - p.bend);
    const double n = std::hypot(d.x(), d.y());
    return QPointF(-d.y() / n, d.x() / n);
}

// Ringed segments, lit from the right where the sun is, each overlapping
// the one below like the leaf scars of a real trunk.
void paintTrunk(QPainter& painter, const PalmTree& palm) {
    const double length = std::hypot(palm.crown.x() - palm.base.x(), palm.crown.y() - palm.base.y());
    // Uses the straight distance: 120 at trunk width 10 gives 120 / 7.5 = 16 segments, with 4 as
    // the least.
    const int segments = std::max(4, int(length / (palm.trunkWidth * 0.75)));
    for (int i = 0; i < segments; ++i) {
        const double t0 = double(i) / segments, t1 = double(i + 1) / segments;
        const QPointF a = bezier(palm, t0), b = bezier(palm, t1);
        const QPointF na = normalAt(palm, t0), nb = normalAt(palm, t1);
        const double wa = palm.trunkWidth * (1 - 0.5 * t0) / 2;
        // The half width shrinks to half towards the crown, but each top end is 12 percent wider
        // than the next segment's foot, which forms the rings.
        const double wb = palm.trunkWidth * (1 - 0.5 * t1) / 2 * 1.12;
        QPainterPath seg;
        seg.moveTo(a + na * wa);
        seg.lineTo(b + nb * wb);
        seg.quadTo(b + (b - a) * 0.25, b - nb * wb);
        seg.lineTo(a - na * wa);
        seg.closeSubpath();
        QLinearGradient shade(a + na * wa, a - na * wa);
        shade.setColorAt(0.0, QColor(92, 14, 12));
        shade.setColorAt(0.45, QColor(150, 34, 26));
        shade.setColorAt(0.8, QColor(178, 58, 36));
        shade.setColorAt(1.0, QColor(120, 26, 18));
        painter.setPen(QPen(QColor(58, 6, 6), std::max(0.8, palm.trunkWidth / 12)));
        painter.setBrush(shade);
        painter.drawPath(seg);
    }
}

void paintFrond(QPainter& painter, const PalmTree& palm, double angle, double length, bool front,
                FixedRandom& random) {
    const QPointF c = palm.crown;
    const QPointF dir(std::cos(angle), std::sin(angle));
    // Fronds pointing sideways sag by 0.70 of their length, upright ones by 0.40.
    const double droop = length * (0.40 + 0.30 * std::abs(std::cos(angle)));
    const QPointF tip = c + dir * length + QPointF(0, droop);
    const QPointF control = c + dir * (length * 0.60) - QPointF(0, length * 0.22);
    auto spine = [&](double t) {
        const double u = 1 - t;
        return u * u * c + 2 * u * t * control + t * t * tip;
    };

    const QColor dark = front ? QColor(28, 110, 34) : QColor(18, 72, 24);
    const QColor light = front ? QColor(96, 196, 64) : QColor(52, 138, 44);
    const int leaflets = std::max(6, int(length / 3.2));
    const double leafLength = length * 0.32;
    for (int i = 1; i <= leaflets; ++i) {
        const double t = double(i) / (leaflets + 1);
        const QPointF at = spine(t);
        // A short step along the spine gives its direction; t stays below 1, so there is still
        // some way to step.
        const QPointF ahead = spine(std::min(1.0, t + 0.02)) - at;
        const double heading = std::atan2(ahead.y(), ahead.x());
        // Leaflets start at about 0.71 of full length, peak a third of the way out and shrink to
        // nothing at the tip.
        const double len =
            leafLength * std::sin(std::numbers::pi * (0.25 + 0.75 * t)) * random.uniform(0.85, 1.1);
        for (int side : {-1, 1}) {
            const double a = heading + side * 0.55;
            const QPointF end = at + QPointF(std::cos(a), std::sin(a)) * len * 0.8 + QPointF(0, len * 0.75);
            painter.setPen(
                QPen(side < 0 ? light : dark, std::max(0.9, length / 40), Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(at, end);
        }
    }
    // Drawn last, the rib hides the roots of the leaflets.
    QPainterPath rib;
    rib.moveTo(c);
    rib.quadTo(control, tip);
    painter.setPen(QPen(dark.darker(140), std::max(1.0, length / 30)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rib);
}

}  // namespace

void paintPalmTree(QPainter& painter, const PalmTree& palm) {
    FixedRandom random(palm.seed);
    painter.save();
    paintTrunk(painter, palm);

    // Back fronds first, darker; the front ones over the coconuts.
    const double back[] = {-158, -118, -70, -28};
    // Degrees with y pointing down: -90 is straight up, 18 and 160 point below the crown.
    const double front[] = {-176, -142, -100, -50, -12, 18, 160};
    for (double a : back)
        paintFrond(painter, palm, a * std::numbers::pi / 180, palm.frondLength * random.uniform(0.8, 1.0),
                   false, random);
    const double r = palm.trunkWidth * 0.32;
    for (const QPointF off : {QPointF(-r, r * 0.9), QPointF(r * 0.9, r * 1.1), QPointF(0, r * 1.9)}) {
        painter.setPen(QPen(QColor(40, 18, 8), 0.8));
        painter.setBrush(QColor(96, 52, 24));
        painter.drawEllipse(palm.crown + off, r, r);
    }
    for (double a : front)
        paintFrond(painter, palm, a * std::numbers::pi / 180, palm.frondLength * random.uniform(0.85, 1.05),
                   true, random);
    painter.restore();
}

}  // namespace tarv::draw
