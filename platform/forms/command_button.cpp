#include "platform/forms/command_button.h"

#include "platform/forms/internals.h"

#include <QPushButton>
#include <QShortcutEvent>

namespace tarv::forms {

namespace {

// Qt answers a button's access key with an animated click that presses
// the button a tenth of a second later, after whatever keys came in
// between (typed into a text box, or lost in a dialog that then closes).
// The access key presses the button at once, as a click of the mouse does.
class AccessKeyButton final : public QPushButton {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (isEnabled()) click();
            return true;
        }
        return QPushButton::event(event);
    }
};

}  // namespace

CommandButton::CommandButton(Form& form, TwipsRect place, int tabIndex)
    : WindowedControl(form, place, tabIndex) {
    auto* button = new AccessKeyButton;
    // Enter presses the button that has the focus; no button is the
    // form's default.
    button->setAutoDefault(true);
    button->setDefault(false);
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (onClick) onClick();
    });
    Internals::attach(*this, button);
}

std::string CommandButton::Caption() const { return windowOf<QPushButton>(*this)->text().toStdString(); }
void CommandButton::setCaption(const std::string& caption) {
    windowOf<QPushButton>(*this)->setText(QString::fromStdString(caption));
}
void CommandButton::click() { windowOf<QPushButton>(*this)->click(); }

}  // namespace tarv::forms
