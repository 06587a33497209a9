#include "platform/forms/control_surface.h"

namespace tarv::forms {

namespace {

ControlSurfaceMaker maker = nullptr;

}  // namespace

void setControlSurfaceMaker(ControlSurfaceMaker m) { maker = m; }
ControlSurfaceMaker controlSurfaceMaker() { return maker; }

}  // namespace tarv::forms
