// The runtime's internals: the Qt objects behind the forms runtime's own
// types, and the runtime's side of forms and controls. For the runtime's
// sources, the window system's back end and the runtime's tests only; the
// headers that forms include name none of this, and a form that included
// this header would not compile without Qt (checked by the build).
#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <vector>

class QPainter;
class QWidget;

namespace tarv::forms {

class Form;
class Picture;
class PictureBox;
class WindowedControl;
class WindowlessControl;

// What a windowless control paints on: the form's window or a surface's
// scratch image, through Qt's painter.
class Canvas {
public:
    QPainter& painter;
};

struct Internals {
    // The form's window.
    static QWidget* widget(const Form& form);
    // Runs the form's close gate for a close asked for by the window
    // manager.
    static void closeRequestedByUser(Form& form);
    // Keeps the form above every other window, full-screen ones included.
    static void setTopmost(Form& form);
    // The form's windowless controls in drawing order, front first.
    static const std::vector<WindowlessControl*>& windowlessControls(const Form& form);

    // The control's window, null until the control has made it.
    static QWidget* widget(const WindowedControl& control);
    // Makes the widget the control's window, a child of its form's window.
    static void attach(WindowedControl& control, QWidget* widget);

    // The rectangle the control covers on its form, in pixels.
    static QRect pixelRect(const WindowlessControl& control);

    // The picture's pixels; null for no picture.
    static const QPixmap* pixmap(const Picture& picture);
    // A new picture with these pixels, such as a snapshot of a box's image.
    static Picture picture(const QImage& image);

    // The pixels the box shows inside its border.
    static const QImage& innerImage(const PictureBox& box);
};

// The control's window as the kind of widget that its kind made.
template <typename Widget>
Widget* windowOf(const WindowedControl& control) {
    return static_cast<Widget*>(Internals::widget(control));
}

}  // namespace tarv::forms
