// The change-password dialog: placed over the host's settings window, it
// sets, changes or removes the saver's password. It is the only form of
// its mode, so closing it ends the program.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

#include <cstdint>

namespace tarv {

class passchg : public forms::Form {
public:
    passchg();

    // Controls, front to back.
    forms::CommandButton Command2{*this, {1680, 1725, 1215, 390}, 7};
    forms::CommandButton Command1{*this, {330, 1725, 1215, 390}, 6};
    forms::TextBox semula{*this, {1695, 1065, 1575, 330}, 5};
    forms::TextBox baru{*this, {1695, 690, 1575, 330}, 4};
    forms::TextBox lama{*this, {1710, 120, 1590, 330}, 3};
    forms::Label Label3{*this, {150, 1140, 1140, 270}};
    forms::Label Label2{*this, {150, 705, 525, 255}};
    forms::Label Label1{*this, {165, 135, 540, 285}};

    void Form_Load() override;
    void Form_Paint() override;
    void Command1_Click();
    void Command2_Click();

    // -1 once the dialog has been painted for the first time.
    std::int16_t painted = 0;

private:
    void placeOverHost();
    void emptyTheBoxes();
};

}  // namespace tarv
