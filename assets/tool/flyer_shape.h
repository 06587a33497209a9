#pragma once

#include <QPainterPath>

#include <vector>

namespace tarv::draw {

// The green flyer as outline shapes in the 85 x 78 pixel space of one
// frame, facing right. The head never moves; the body, tail and wings are
// placed by the pose of the frame.
inline constexpr int framesInBeat = 8;
inline constexpr int frameWidth = 85;
inline constexpr int frameHeight = 78;

struct WingShape {
    QPainterPath arm;                       // the covert feathers near the shoulder
    std::vector<QPainterPath> secondaries;  // scallops along the trailing edge
    std::vector<QPainterPath> primaries;    // the long flight feathers, front to back
    QPainterPath whole() const;
};

struct FlyerHead {
    QPainterPath head;
    QPainterPath eyes[2];
    QPainterPath pupils[2];
    QPainterPath glints[2];
    QPainterPath beak;
    QPainterPath mouth;  // the line between the two halves of the beak
};

struct FlyerBody {
    WingShape farWing;
    WingShape nearWing;
    std::vector<QPainterPath> tailFeathers;
    QPainterPath body;
    QPainterPath belly;  // the shaded underside, inside the body
    QPainterPath legs;   // centre lines of the two legs
    QPainterPath toes;
};

FlyerHead flyerHead();
FlyerBody flyerBody(int frame);

}  // namespace tarv::draw
