#include "tests/support/qt/qt_desktop.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/text_box.h"
#include "tests/support/qt_events.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace tarv::test {

namespace {

// The Qt key of a form handler's key code, for the keys that tests press.
Qt::Key qtKey(std::int16_t keyCode) {
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9') || keyCode == ' ')
        return static_cast<Qt::Key>(keyCode);
    if (keyCode >= 0x70 && keyCode <= 0x87) return static_cast<Qt::Key>(Qt::Key_F1 + (keyCode - 0x70));
    switch (keyCode) {
        case 0x09:
            return Qt::Key_Tab;
        case 0x0D:
            return Qt::Key_Return;
        case 0x1B:
            return Qt::Key_Escape;
        case 0x2D:
            return Qt::Key_Insert;
        default:
            ADD_FAILURE() << "no Qt key for key code " << keyCode;
            return Qt::Key_unknown;
    }
}

Qt::KeyboardModifiers qtModifiers(std::int16_t shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & forms::vbShiftMask) modifiers |= Qt::ShiftModifier;
    if (shift & forms::vbCtrlMask) modifiers |= Qt::ControlModifier;
    if (shift & forms::vbAltMask) modifiers |= Qt::AltModifier;
    return modifiers;
}

void sendKey(QObject* receiver, const Keystroke& key) {
    if (!receiver) {
        ADD_FAILURE() << "no widget to take the key";
        return;
    }
    QKeyEvent event(QEvent::KeyPress, qtKey(key.keyCode), qtModifiers(key.shift), QString::fromStdString(key.text));
    QCoreApplication::sendEvent(receiver, &event);
}

void sendMouse(const forms::Form& form, QEvent::Type type, int x, int y) {
    QWidget* window = forms::Internals::widget(form);
    const QPointF pixel(x, y);
    const bool press = type == QEvent::MouseButtonPress;
    QMouseEvent event(type, pixel, window->mapToGlobal(pixel), press ? Qt::LeftButton : Qt::NoButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

}  // namespace

QtDesktop::QtDesktop() : tasks_(std::make_unique<QObject>()) {}

void QtDesktop::pressKey(const forms::Form& form, const Keystroke& key) { sendKey(forms::Internals::widget(form), key); }

void QtDesktop::pressKey(forms::TextBox& box, const Keystroke& key) { sendKey(forms::Internals::widget(box), key); }

// Through the application's whole key path, as the platform delivers a
// key: shortcuts (a button's access key) first, then the focus widget.
void QtDesktop::pressKeyWhereTheFocusIs(const Keystroke& key) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "no widget has the focus";
        return;
    }
    QTest::keyClick(focus, qtKey(key.keyCode), qtModifiers(key.shift));
}

void QtDesktop::click(const forms::Form& form, int x, int y) { sendMouse(form, QEvent::MouseButtonPress, x, y); }

void QtDesktop::moveMouse(const forms::Form& form, int x, int y) { sendMouse(form, QEvent::MouseMove, x, y); }

void QtDesktop::clickCloseBox(forms::Form& form) {
    QCloseEvent close;
    QCoreApplication::sendEvent(forms::Internals::widget(form), &close);
}

void QtDesktop::copyToClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtDesktop::exposePartOf(const forms::Form& form) { test::exposePartOf(form); }

void QtDesktop::repaintNow(const forms::WindowedControl& control) { forms::Internals::widget(control)->repaint(); }

void QtDesktop::whenTheLoopTurns(std::function<void()> task) { QTimer::singleShot(0, tasks_.get(), std::move(task)); }

void QtDesktop::letPendingEventsRun() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void QtDesktop::dropPendingTasks() { tasks_ = std::make_unique<QObject>(); }

}  // namespace tarv::test
