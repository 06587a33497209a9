// Form fonts to Qt fonts (internal to the runtime).
#pragma once

#include "platform/forms/font.h"

#include <QFont>

namespace tarv::forms {

QFont toQFont(const Font& font);

}  // namespace tarv::forms
