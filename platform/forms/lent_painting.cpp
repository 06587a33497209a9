#include "platform/forms/lent_painting.h"

namespace tarv::forms {

namespace {
LentPainter lentPainter = nullptr;
}

void setLentPainter(LentPainter painter) { lentPainter = painter; }

void lookChanged(WindowedControl& control) {
    if (lentPainter) lentPainter(control);
}

}  // namespace tarv::forms
