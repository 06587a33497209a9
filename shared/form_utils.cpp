#include "shared/form_utils.h"

#include "platform/forms/form.h"
#include "platform/system_calls.h"

namespace tarv {

void CenterForm(forms::Form& form) {
    const float screenHeight = static_cast<float>(Screen.Height());
    const float screenWidth = static_cast<float>(Screen.Width());
    form.setTop(screenHeight / 2.0f - static_cast<float>(form.Height()) / 2.0f);
    form.setLeft(screenWidth / 2.0f - static_cast<float>(form.Width()) / 2.0f);
}

std::int16_t WindowAbsent(const std::string& caption) {
    return FindWindowA(nullptr, caption.c_str()) == 0 ? -1 : 0;
}

}  // namespace tarv
