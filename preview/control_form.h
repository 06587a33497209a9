// The preview: a form that is loaded but never shown. Its black picture
// box moves into the host's window, fills its client area and shows the
// flyer beating its wings, one frame a tick, until the host asks the box
// to close or the host's window is gone.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/message_hook.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/timer.h"

#include <cstdint>

namespace tarv {

class ControlForm : public forms::Form {
public:
    ControlForm();

    forms::PictureBox Picture1{*this, {120, 0, 1575, 1215}, 0};
    forms::Timer Timer1{*this, 200};
    forms::ControlArray<forms::Image> Image1{*this, 8, {0, 0, 1275, 1170}};
    forms::MessageHook Msghook1{*this};

    void Form_Load() override;
    void Timer1_Timer();
    void Msghook1_Message(std::int32_t msg, std::int32_t wp, std::int32_t lp, std::int32_t result);

    // The index of the frame the next tick shows.
    std::int16_t nextFrame() const { return seq; }

private:
    std::int16_t seq = 0;
};

}  // namespace tarv
