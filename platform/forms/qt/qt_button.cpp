#include "platform/forms/command_button.h"
#include "platform/forms/qt/qt_control.h"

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

AccessKeyButton* newButton(std::function<void()> clicked) {
    auto* button = new AccessKeyButton;
    // Enter presses the button that has the focus; no button is the
    // form's default.
    button->setAutoDefault(true);
    button->setDefault(false);
    QObject::connect(button, &QPushButton::clicked, std::move(clicked));
    return button;
}

class QtButton final : public QtControl<NativeButton> {
public:
    QtButton(CommandButton& button, std::function<void()> clicked)
        : QtControl(BackEndAccess::form(button), newButton(std::move(clicked))) {}

    std::string caption() const override { return button()->text().toStdString(); }
    void setCaption(const std::string& caption) override { button()->setText(QString::fromStdString(caption)); }
    void click() override { button()->click(); }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget_); }
};

}  // namespace

std::unique_ptr<NativeButton> makeQtButton(CommandButton& button, std::function<void()> clicked) {
    return std::make_unique<QtButton>(button, std::move(clicked));
}

}  // namespace tarv::forms
