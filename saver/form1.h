// The full-screen saver window: a black screen with the night picture,
// the credit title and a clock, closed by a key, a mouse button or a burst
// of mouse moves.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/timer.h"
#include "saver/flock.h"

#include <cstdint>

namespace tarv {

class Form1 : public forms::Form {
public:
    Form1();

    // Controls, front to back.
    forms::Timer Timer2{*this, 1000};
    forms::Timer Timer1{*this, 50};
    forms::Label MASA{*this, {10680, 8280, 1215, 375}};
    forms::Image Image9{*this, {5280, 8220, 6780, 510}};
    forms::Image Image8{*this, {0, 5700, 5370, 2985}};
    forms::Image Image7{*this, {1800, 2280, 1095, 915}};
    forms::Image Image5{*this, {2220, 915, 915, 795}};
    forms::ControlArray<forms::Label> Label1{*this, {{120, 60, 3855, 315}, {60, 60, 3855, 315}}};
    forms::ControlArray<forms::Image> Image1{*this, 8, {240, 720, 1275, 1170}};
    forms::Image Image2{*this, {240, 720, 1335, 1215}};

    void Form_Load() override;
    void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift) override;
    void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void Form_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) override;
    void Form_Unload(std::int16_t& cancel) override;
    void Timer2_Timer();
    void Timer1_Timer();

    // Where the flyers are drawn on the next tick.
    const Flock& flock() const { return flock_; }

    // Shows the cursor and tells the system that no saver runs any more:
    // at the unload, and when start-up refuses a saver it has loaded.
    void announceStopped();

private:
    // The lead's size, which every flock computation uses.
    FlyerSize leadSize() const { return {Image2.Width(), Image2.Height()}; }

    Flock flock_;

    // Time of day, in whole seconds, of the first mouse move of the
    // current counting window; 0 while no window is open.
    std::int32_t firstMoveAt = 0;
};

}  // namespace tarv
