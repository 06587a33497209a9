#pragma once

#include <QByteArray>

namespace tarv::draw {

// The eight frames side by side, three times their size, on black: the
// wing beat at a glance, for the documentation.
QByteArray encodeFrameStrip();

}  // namespace tarv::draw
