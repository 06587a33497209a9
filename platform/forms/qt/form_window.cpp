#include "platform/forms/qt/form_window.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/control_surface.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/qt/key_codes.h"
#include "platform/forms/qt/qt_colour.h"
#include "platform/forms/qt/window_hooks.h"
#include "platform/forms/window_system_port.h"
#include "platform/forms/windowed_control.h"
#include "platform/forms/windowless_control.h"
#include "platform/system_calls.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace tarv::forms {

namespace {

float toTwipsX(double pixels) { return static_cast<float>(pixels * Screen.TwipsPerPixelX()); }
float toTwipsY(double pixels) { return static_cast<float>(pixels * Screen.TwipsPerPixelY()); }

std::vector<FormWindow*>& windowsWithDamage() {
    static std::vector<FormWindow*> windows;
    return windows;
}

// The forms' windows on the screen, in the order they were shown.
std::vector<FormWindow*>& shownWindows() {
    static std::vector<FormWindow*> windows;
    return windows;
}

bool isKey(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

// Keys typed just before a form closed (its button's access key and the
// key after it) were on their way to one of its windows when it went;
// they belong to the form shown before it, which holds the keyboard now,
// as they would have had the person typed more slowly. Watched for the
// whole program, since the keys may come to any native window of the form
// (a text box has one of its own).
class KeysOfHiddenForms final : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!isKey(*event) || !receiver->isWindowType() || shownWindows().empty()) return false;
        QWidget* widget = QWidget::find(static_cast<QWindow*>(receiver)->winId());
        auto* form = widget ? dynamic_cast<FormWindow*>(widget->window()) : nullptr;
        if (!form || form->isVisible()) return false;
        QWindow* heir = shownWindows().back()->windowHandle();
        if (!heir) return false;
        const std::unique_ptr<QEvent> copy(event->clone());
        QCoreApplication::sendEvent(heir, copy.get());
        return true;
    }
};

}  // namespace

FormWindow::FormWindow(Form& form) : QWidget(nullptr), form_(form) {
    static KeysOfHiddenForms keysOfHiddenForms;
    static const bool watching = [] {
        QCoreApplication::instance()->installEventFilter(&keysOfHiddenForms);
        return true;
    }();
    (void)watching;
    // Mouse moves count with no button pressed, too.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

FormWindow::~FormWindow() {
    std::erase(windowsWithDamage(), this);
    std::erase(shownWindows(), this);
}

void FormWindow::drawThrough(std::unique_ptr<ControlSurface> surface) {
    surface_ = std::move(surface);
    // Paint events still come for exposures and repaints, but Qt keeps no
    // image of the window and draws nothing into it.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FormWindow::controlRemoved(const WindowlessControl& control) {
    if (surface_) surface_->forget(control);
}

void FormWindow::damage(const QRect& pixels) {
    if (!surface_) {
        update(pixels);
        return;
    }
    if (damage_.empty()) {
        static const bool hooked = [] {
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                             &FormWindow::drawAllDamage);
            return true;
        }();
        (void)hooked;
        windowsWithDamage().push_back(this);
    }
    damage_.push_back(pixels);
}

void FormWindow::drawAllDamage() {
    for (FormWindow* window : std::exchange(windowsWithDamage(), {})) window->drawDamage();
}

void FormWindow::drawDamage() {
    if (damage_.empty()) return;
    surface_->draw(damage_, toQColor(form_.BackColor()), BackEndAccess::windowlessControls(form_));
    damage_.clear();
}

QPaintEngine* FormWindow::paintEngine() const { return surface_ ? nullptr : QWidget::paintEngine(); }

// An exposure reaches the native window only: Qt answers it from its
// backing store without a paint, so the form asks for one itself.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible() &&
        windowHandle()->isExposed()) {
        surfaceDamaged_ = true;
        update();
        BackEndAccess::windowExposed(form_);
    }
    return QWidget::eventFilter(watched, event);
}

void FormWindow::showEvent(QShowEvent* event) {
    // The native window exists once the form shows.
    if (!watching_ && windowHandle()) {
        watching_ = true;
        windowHandle()->installEventFilter(this);
    }
    surfaceDamaged_ = true;
    std::erase(shownWindows(), this);
    shownWindows().push_back(this);
    QWidget::showEvent(event);
}

void FormWindow::hideEvent(QHideEvent* event) {
    std::erase(shownWindows(), this);
    QWidget::hideEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    if (isVisible()) surfaceDamaged_ = true;
    QWidget::resizeEvent(event);
}

void FormWindow::paintEvent(QPaintEvent* event) {
    if (surface_) {
        const QRegion& region = event->region();
        surface_->draw({region.begin(), region.end()}, toQColor(form_.BackColor()),
                       BackEndAccess::windowlessControls(form_));
        if (std::exchange(surfaceDamaged_, false)) form_.Form_Paint();
        return;
    }
    QPainter painter(this);
    QtCanvas canvas(painter);
    const QRegion& dirty = event->region();
    for (const QRect& r : dirty) painter.fillRect(r, toQColor(form_.BackColor()));
    // Back to front, so that a control listed earlier ends up on top.
    const auto& controls = BackEndAccess::windowlessControls(form_);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const WindowlessControl& control = **it;
        if (control.Visible() && dirty.intersects(Internals::pixelRect(control))) control.paint(canvas);
    }
    painter.end();
    if (std::exchange(surfaceDamaged_, false)) form_.Form_Paint();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 asks a form with a control menu to close, as its close box
    // does. The form answers it itself: while the saver holds the
    // keyboard, the window manager never sees the key.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier && form_.HasControlMenu()) {
        BackEndAccess::deliverInput(form_, [this] { BackEndAccess::closeRequestedByUser(form_); });
        return;
    }
    const std::int16_t keyCode = virtualKeyCode(*event), shift = shiftState(event->modifiers());
    BackEndAccess::deliverInput(form_, [this, keyCode, shift] {
        std::int16_t code = keyCode;
        form_.Form_KeyDown(code, shift);
    });
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    const std::int16_t button = buttonState(event->button()), shift = shiftState(event->modifiers());
    const float x = toTwipsX(event->position().x()), y = toTwipsY(event->position().y());
    BackEndAccess::deliverInput(form_, [this, button, shift, x, y] { form_.Form_MouseDown(button, shift, x, y); });
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
    const std::int16_t buttons = buttonState(event->buttons()), shift = shiftState(event->modifiers());
    const float x = toTwipsX(event->position().x()), y = toTwipsY(event->position().y());
    BackEndAccess::deliverInput(form_,
                                [this, buttons, shift, x, y] { form_.Form_MouseMove(buttons, shift, x, y); });
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides, through its close gate; the window only hides
    // when the form has been unloaded.
    event->ignore();
    BackEndAccess::closeRequestedByUser(form_);
}

// --- The native form ----------------------------------------------------

namespace {

Qt::WindowFlags windowFlags(BorderStyle border, bool minButton, bool maxButton) {
    switch (border) {
        case BorderStyle::None:
            return Qt::Window | Qt::FramelessWindowHint;
        case BorderStyle::FixedDialog:
            return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint;
        case BorderStyle::FixedSingle:
        case BorderStyle::Sizable: {
            Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (minButton) flags |= Qt::WindowMinimizeButtonHint;
            if (maxButton) flags |= Qt::WindowMaximizeButtonHint;
            return flags;
        }
    }
    return Qt::Window;
}

}  // namespace

// Changing the flags after the native window exists would make Qt create
// a new one: the definition sets them first.
void QtForm::setFrameStyle(BorderStyle border, bool minButton, bool maxButton) {
    window_->setWindowFlags(windowFlags(border, minButton, maxButton));
}

void QtForm::setTitle(const std::string& title) { window_->setWindowTitle(QString::fromStdString(title)); }

void QtForm::setIcon(const Picture& icon) {
    if (const QPixmap* pixmap = Internals::pixmap(icon)) window_->setWindowIcon(QIcon(*pixmap));
}

void QtForm::setClientGeometry(const PixelRect& client, bool fixedSize) {
    if (fixedSize) window_->setFixedSize(client.width, client.height);
    window_->setGeometry(toQRect(client));
}

// A bordered form whose native window is made while the window system
// frames windows itself (the lock's dialogs) is a window that no window
// manager manages: the flag goes on before the window is made, since Qt
// would replace a window made already.
HWND QtForm::handle() {
    if (!window_->internalWinId() && !window_->windowFlags().testFlag(Qt::FramelessWindowHint) &&
        windowSystem().FramesWindowsItself())
        window_->setWindowFlag(Qt::BypassWindowManagerHint);
    return static_cast<HWND>(window_->winId());
}
HWND QtForm::existingHandle() const { return static_cast<HWND>(window_->internalWinId()); }
void QtForm::repaint(const PixelRect& pixels) { window_->damage(toQRect(pixels)); }
void QtForm::repaintAll() { window_->update(); }
void QtForm::controlRemoved(const WindowlessControl& control) { window_->controlRemoved(control); }

// A form of windowless controls alone can be drawn on the display server:
// each picture sent once, each change composed there.
void QtForm::prepareFirstShow(bool windowlessControlsOnly) {
    if (!windowlessControlsOnly) return;
    if (QtWindowHooks* hooks = qtWindowHooks())
        if (auto surface = hooks->makeControlSurface(*window_)) window_->drawThrough(std::move(surface));
}

void QtForm::setModal() { window_->setWindowModality(Qt::ApplicationModal); }
void QtForm::show() { window_->show(); }
void QtForm::raiseAndActivate() {
    window_->raise();
    window_->activateWindow();
}
void QtForm::raise() { window_->raise(); }
void QtForm::hide() { window_->hide(); }

void QtForm::runModalLoop() {
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
}

void QtForm::endModalLoop() {
    if (modalLoop_) modalLoop_->quit();
}

void QtForm::post(std::function<void()> task) { QTimer::singleShot(0, window_.get(), std::move(task)); }

void QtForm::setTabOrder(const std::vector<WindowedControl*>& order, WindowedControl* first) {
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(Internals::widget(*order[i - 1]), Internals::widget(*order[i]));
    window_->setFocusPolicy(Qt::NoFocus);
    if (first) Internals::widget(*first)->setFocus(Qt::TabFocusReason);
}

}  // namespace tarv::forms
