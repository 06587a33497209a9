// The about dialog that the host's settings panel opens for the saver's
// settings (there are none to change): a monitor whose screen shows a
// small scene, a credit line and an OK button that ends the program.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"

namespace tarv {

class Configuration : public forms::Form {
public:
    Configuration();

    // Controls, front to back. The three Picture2 boxes are invisible: they
    // hold the monitor, its mask and the box the two are combined in.
    forms::ControlArray<forms::PictureBox> Picture2{
        *this, {{4000, 45, 2835, 2610}, {4000, -15, 2835, 2610}, {4000, 1020, 2388, 2172}}, {4, 3, 2}};
    forms::PictureBox Picture1{*this, {900, 324, 1848, 1356}, 1};
    forms::CommandButton CmdOK{*this, {1320, 3555, 1200, 432}, 0};
    forms::Label Label1{*this, {300, 2880, 2895, 615}};
    forms::Image Image1{*this, {675, 105, 2385, 2175}};

    void Form_Load() override;
    void CmdOK_Click();
};

}  // namespace tarv
