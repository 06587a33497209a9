#pragma once

#include <QPainter>
#include <QPointF>

namespace tarv::draw {

// A palm seen from the side: a curved, ringed trunk from `base` to `crown`
// (bending through `bend`) and a crown of drooping fronds. `scale` is 1
// for the tall palms of the night scene.
struct PalmTree {
    QPointF base;
    QPointF bend;
    QPointF crown;
    double trunkWidth;  // at the base; the trunk tapers to half of it
    double frondLength;
    unsigned seed;
};

void paintPalmTree(QPainter& painter, const PalmTree& palm);

}  // namespace tarv::draw
