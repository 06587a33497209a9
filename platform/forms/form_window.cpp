#include "platform/forms/form_window.h"

#include "platform/forms/form.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/qt_colour.h"
#include "platform/forms/windowless_control.h"
#include "platform/system_calls.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tarv::forms {

namespace {

float toTwipsX(double pixels) { return static_cast<float>(pixels * Screen.TwipsPerPixelX()); }
float toTwipsY(double pixels) { return static_cast<float>(pixels * Screen.TwipsPerPixelY()); }

}  // namespace

FormWindow::FormWindow(Form& form) : QWidget(nullptr), form_(form) {
    // Mouse moves count with no button pressed, too.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion& dirty = event->region();
    for (const QRect& r : dirty) painter.fillRect(r, toQColor(form_.BackColor()));
    // Back to front, so that a control listed earlier ends up on top.
    const auto& controls = form_.windowlessControls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const WindowlessControl& control = **it;
        if (control.Visible() && dirty.intersects(control.pixelRect())) control.paint(painter);
    }
    painter.end();
    form_.Form_Paint();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    std::int16_t keyCode = virtualKeyCode(*event);
    form_.Form_KeyDown(keyCode, shiftState(event->modifiers()));
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    form_.Form_MouseDown(buttonState(event->button()), shiftState(event->modifiers()),
                         toTwipsX(event->position().x()), toTwipsY(event->position().y()));
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
    form_.Form_MouseMove(buttonState(event->buttons()), shiftState(event->modifiers()),
                         toTwipsX(event->position().x()), toTwipsY(event->position().y()));
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides, through its close gate; the window only hides
    // when the form has been unloaded.
    event->ignore();
    form_.closeRequestedByUser();
}

}  // namespace tarv::forms
