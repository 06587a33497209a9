#include "platform/forms/lent_painting.h"

#include "platform/forms/internals.h"
#include "platform/forms/window_system_port.h"
#include "platform/forms/windowed_control.h"

namespace tarv::forms {

void lookChanged(WindowedControl& control) {
    if (QWidget* widget = Internals::widget(control)) windowSystem().controlLookChanged(*widget);
}

}  // namespace tarv::forms
