// A windowed control's native window in the Qt back end: a child widget
// of its form's window (internal to the Qt back end).
#pragma once

#include "platform/forms/back_end.h"
#include "platform/forms/qt/internals.h"

#include <QWidget>

namespace tarv::forms {

// What every Qt control has: its widget, owned by the control.
class QtWidgetOwner {
public:
    virtual ~QtWidgetOwner() = default;
    QWidget* widget() const { return widget_; }

protected:
    QWidget* widget_ = nullptr;
};

template <typename Interface>
class QtControl : public Interface, public QtWidgetOwner {
public:
    // The widget becomes a child of the form's window.
    QtControl(const Form& form, QWidget* widget) {
        widget_ = widget;
        widget_->setParent(Internals::widget(form));
    }
    ~QtControl() override { delete widget_; }

    void setGeometry(const PixelRect& place) override { widget_->setGeometry(toQRect(place)); }
    bool enabled() const override { return widget_->isEnabled(); }
    void setEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    bool visible() const override { return !widget_->isHidden(); }
    void setVisible(bool visible) override { widget_->setVisible(visible); }
    void focus() override { widget_->setFocus(Qt::OtherFocusReason); }
    bool hasFocus() const override { return widget_->window()->focusWidget() == widget_; }
    bool canTakeFocus() const override { return widget_->isEnabled() && widget_->focusPolicy() != Qt::NoFocus; }
    void setTakesFocus(bool takes) override { widget_->setFocusPolicy(takes ? Qt::StrongFocus : Qt::NoFocus); }
    HWND handle() override { return static_cast<HWND>(widget_->winId()); }
};

std::unique_ptr<NativeTextBox> makeQtTextBox(TextBox& box);
std::unique_ptr<NativeButton> makeQtButton(CommandButton& button, std::function<void()> clicked);
std::unique_ptr<NativePictureBox> makeQtPictureBox(PictureBox& box);

}  // namespace tarv::forms
