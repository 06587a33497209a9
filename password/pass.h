// The unlock dialog: asks for the saver's password before the full-screen
// saver may close. One showing allows one attempt, and it closes by
// itself 30 seconds after it was loaded.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"

#include <cstdint>

namespace tarv {

class pass : public forms::Form {
public:
    pass();

    // Controls, front to back.
    forms::Timer Timer1{*this, 1000};
    forms::TextBox Text1{*this, {1395, 1005, 1335, 315}, 0};
    forms::CommandButton Command2{*this, {2685, 1515, 975, 405}, 2};
    forms::CommandButton Command1{*this, {1575, 1530, 975, 405}, 1};
    forms::Label Label2{*this, {45, 135, 4005, 720}};
    forms::Shape Shape1{*this, {30, 105, 3900, 810}};
    forms::Label Label1{*this, {240, 1035, 975, 255}};

    void Form_Load() override;
    void Form_Paint() override;
    void Timer1_Timer();
    void Command1_Click();
    void Command2_Click();

    // Ticks of Timer1 since the dialog loaded.
    std::int16_t cnt = 0;

private:
    // Shows a report the dialog closes after; the time-out leaves that
    // closing to the report.
    void report(const char* text);

    bool reporting = false;
};

}  // namespace tarv
