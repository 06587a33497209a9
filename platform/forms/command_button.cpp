#include "platform/forms/command_button.h"

#include <QPushButton>

namespace tarv::forms {

CommandButton::CommandButton(Form& form, TwipsRect place, int tabIndex)
    : WindowedControl(form, place, tabIndex), button_(new QPushButton) {
    // Enter presses the button that has the focus; no button is the
    // form's default.
    button_->setAutoDefault(true);
    button_->setDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] {
        if (onClick) onClick();
    });
    attach(button_);
}

std::string CommandButton::Caption() const { return button_->text().toStdString(); }
void CommandButton::setCaption(const std::string& caption) {
    button_->setText(QString::fromStdString(caption));
}
void CommandButton::click() { button_->click(); }

}  // namespace tarv::forms
