// Conversion of form colours to Qt colours (internal to the runtime).
#pragma once

#include "platform/forms/colour.h"

#include <QColor>

namespace tarv::forms {

// System colours follow the application palette, so they change with the
// desktop's theme like the host's system colours do.
QColor toQColor(OleColor colour);

}  // namespace tarv::forms
