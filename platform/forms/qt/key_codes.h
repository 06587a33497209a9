// Key and mouse state in the numbering that form handlers receive
// (internal to the runtime).
#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdint>

namespace tarv::forms {

std::int16_t virtualKeyCode(const QKeyEvent& event);
std::int16_t shiftState(Qt::KeyboardModifiers modifiers);
std::int16_t buttonState(Qt::MouseButtons buttons);

}  // namespace tarv::forms
