// Controls with a window of their own (text boxes, buttons): they lie
// above every windowless control and can take the keyboard focus.
#pragma once

#include "platform/forms/geometry.h"
#include "platform/window_types.h"

#include <cstdint>
#include <memory>

namespace tarv::forms {

class Form;
class NativeControl;
struct BackEndAccess;

class WindowedControl {
public:
    WindowedControl(Form& form, TwipsRect place, int tabIndex);
    virtual ~WindowedControl();
    WindowedControl(const WindowedControl&) = delete;
    WindowedControl& operator=(const WindowedControl&) = delete;

    double Left() const { return place_.left; }
    double Top() const { return place_.top; }
    double Width() const { return place_.width; }
    double Height() const { return place_.height; }
    void Move(double left, double top, double width, double height);
    int TabIndex() const { return tabIndex_; }
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    void SetFocus();
    // Whether the control is the one of its form that has the focus.
    bool hasFocus() const;
    HWND hWnd();

    // The window's style word and its messages, as the window calls see
    // them. Each kind honours the bits and messages that concern it.
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    virtual std::int32_t handleMessage(std::uint32_t message, std::int32_t wParam, std::int32_t lParam);

protected:
    virtual void styleChanged() {}
    // The control has been moved or resized.
    virtual void placeChanged() {}
    Form& form() const { return form_; }
    // Each kind has the back end make its window (back_end.h), keeps it,
    // and attaches it here once.
    void attach(NativeControl* native);

private:
    friend struct BackEndAccess;

    void applyGeometry();

    Form& form_;
    TwipsRect place_;
    int tabIndex_;
    NativeControl* native_ = nullptr;  // owned by the kind
    HWND handle_ = 0;
    std::int32_t style_ = 0x50000000;  // a visible child window
};

}  // namespace tarv::forms
