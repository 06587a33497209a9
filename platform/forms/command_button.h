// A push button; the character after "&" in its caption is its access key.
#pragma once

#include "platform/forms/windowed_control.h"

#include <functional>
#include <memory>
#include <string>

namespace tarv::forms {

class NativeButton;

class CommandButton : public WindowedControl {
public:
    CommandButton(Form& form, TwipsRect place, int tabIndex);
    ~CommandButton() override;

    std::string Caption() const;
    void setCaption(const std::string& caption);
    // Presses the button, as a click or its access key does.
    void click();

    // The click handler.
    std::function<void()> onClick;

private:
    std::unique_ptr<NativeButton> native_;
};

}  // namespace tarv::forms
