#include "platform/forms/command_button.h"

#include "platform/forms/back_end.h"

namespace tarv::forms {

CommandButton::CommandButton(Form& form, TwipsRect place, int tabIndex)
    : WindowedControl(form, place, tabIndex), native_(formsBackEnd().makeButton(*this, [this] {
          if (onClick) onClick();
      })) {
    attach(native_.get());
}

CommandButton::~CommandButton() = default;

std::string CommandButton::Caption() const { return native_->caption(); }
void CommandButton::setCaption(const std::string& caption) { native_->setCaption(caption); }
void CommandButton::click() { native_->click(); }

}  // namespace tarv::forms
