// The Qt back end's internals: the Qt objects behind the forms runtime's
// own types. For the back end's sources, the window system over Qt (X11)
// and the runtime's Qt tests only; the headers that forms include name
// none of this, and a form that included this header would not compile
// without Qt (checked by the build).
#pragma once

#include "platform/forms/back_end.h"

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

// What a windowless control paints on through Qt's painter: the form's
// window or a surface's scratch image.
class QtCanvas final : public Canvas {
public:
    explicit QtCanvas(QPainter& painter) : painter_(painter) {}
    void fillRect(const PixelRect& r, OleColor colour) override;
    void drawPicture(int x, int y, const Picture& picture) override;
    void drawCaption(const Label& label, const PixelRect& r) override;

private:
    QPainter& painter_;
};

inline QRect toQRect(const PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }
inline PixelRect toPixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

struct Internals {
    // The form's window.
    static QWidget* widget(const Form& form);
    // Runs the form's close gate for a close asked for by the window
    // manager.
    static void closeRequestedByUser(Form& form) { BackEndAccess::closeRequestedByUser(form); }
    // The form's windowless controls in drawing order, front first.
    static const std::vector<WindowlessControl*>& windowlessControls(const Form& form) {
        return BackEndAccess::windowlessControls(form);
    }

    // The control's window, null until the control has made it.
    static QWidget* widget(const WindowedControl& control);

    // The rectangle the control covers on its form, in pixels.
    static QRect pixelRect(const WindowlessControl& control) {
        return toQRect(BackEndAccess::pixelRect(control));
    }

    // The picture's pixels; null for no picture.
    static const QPixmap* pixmap(const Picture& picture);
    // A new picture with these pixels, such as a snapshot of a box's image.
    static Picture picture(const QImage& image);

    // The pixels the box shows inside its border (sharing the box's).
    static QImage innerImage(const PictureBox& box);
};

// The pixels as an image that shares them, valid while they are.
QImage imageOf(const PixelBuffer& pixels);

// The control's window as the kind of widget that its kind made.
template <typename Widget>
Widget* windowOf(const WindowedControl& control) {
    return static_cast<Widget*>(Internals::widget(control));
}

// The window of the windowed control with this handle, or null: all the
// platform needs of a control it moves into another client's window.
QWidget* ownControlWindow(HWND handle);

// Makes the Qt back end the forms runtime's; once, after the QApplication
// exists.
void useQtForms();

}  // namespace tarv::forms
