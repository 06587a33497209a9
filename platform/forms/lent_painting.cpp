#include "platform/forms/lent_painting.h"

#include "platform/forms/windowed_control.h"

namespace tarv::forms {

namespace {
LentPainter lentPainter = nullptr;
}

void setLentPainter(LentPainter painter) { lentPainter = painter; }

void lookChanged(WindowedControl& control) {
    if (lentPainter && control.widget()) lentPainter(*control.widget());
}

}  // namespace tarv::forms
