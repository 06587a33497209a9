#include "platform/forms/form.h"

#include "platform/forms/form_window.h"
#include "platform/forms/own_windows.h"
#include "platform/forms/pixels.h"
#include "platform/forms/qt_colour.h"
#include "platform/forms/timer.h"
#include "platform/forms/windowed_control.h"
#include "platform/forms/windowless_control.h"
#include "platform/x11/native_window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace tarv::forms {

namespace {

int loadedForms = 0;
std::vector<Form*> loadingForms;
void (*lastFormUnloaded)() = nullptr;

}  // namespace

Form* formBeingLoaded() { return loadingForms.empty() ? nullptr : loadingForms.back(); }
void setLastFormUnloadedHandler(void (*handler)()) { lastFormUnloaded = handler; }
int loadedFormCount() { return loadedForms; }

struct Form::Impl {
    std::unique_ptr<FormWindow> window;
    std::string caption;
    BorderStyle border = BorderStyle::Sizable;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    OleColor backColor = 0x8000000F;  // 3-D face
    OleColor foreColor = 0x80000012;  // button text
    TwipsRect outer{0, 0, 4800, 3600};
    bool loaded = false;
    bool unloading = false;
    bool shownOnce = false;
    bool topmost = false;
    std::vector<WindowlessControl*> windowless;  // drawing order, front first
    std::vector<WindowedControl*> windowed;
    std::vector<Timer*> timers;
    QEventLoop* modalLoop = nullptr;
};

Form::Form() : d(std::make_unique<Impl>()) {
    d->window = std::make_unique<FormWindow>(*this);
    updateWindowFlags();
}

Form::~Form() {
    // Controls are members of the derived form and already gone; the
    // window goes last.
    if (d->window->internalWinId()) unregisterOwnWindow(static_cast<HWND>(d->window->internalWinId()));
    d->window.reset();
}

QWidget* Form::widget() const { return d->window.get(); }

// --- Appearance ---------------------------------------------------------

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

// The flags belong to the definition: set before the native window exists,
// since changing them later would make Qt create a new one.
void Form::updateWindowFlags() {
    d->window->setWindowFlags(windowFlags(d->border, d->minButton, d->maxButton));
}

void Form::setCaption(const std::string& caption) {
    d->caption = caption;
    d->window->setWindowTitle(QString::fromStdString(caption));
}

const std::string& Form::Caption() const { return d->caption; }
void Form::setBorderStyle(BorderStyle style) {
    d->border = style;
    updateWindowFlags();
}

void Form::setMinButton(bool present) {
    d->minButton = present;
    updateWindowFlags();
}

void Form::setMaxButton(bool present) {
    d->maxButton = present;
    updateWindowFlags();
}
void Form::setShowInTaskbar(bool shown) { d->showInTaskbar = shown; }

void Form::setBackColor(OleColor colour) {
    d->backColor = colour;
    d->window->update();
}

OleColor Form::BackColor() const { return d->backColor; }
void Form::setForeColor(OleColor colour) { d->foreColor = colour; }
OleColor Form::ForeColor() const { return d->foreColor; }

void Form::setIcon(const Picture& icon) {
    if (const QPixmap* pixmap = icon.pixmap()) d->window->setWindowIcon(QIcon(*pixmap));
}

void Form::setClientArea(double left, double top, double width, double height) {
    d->outer = {left, top, width, height};
    applyGeometry();
}

// --- Geometry -----------------------------------------------------------

namespace {

// The window manager's frame around the client area, in pixels; nothing
// until the window has been mapped and framed.
QMargins frameMargins(const QWidget& window) {
    if (!window.isVisible()) return {};
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

}  // namespace

double Form::Left() const { return d->outer.left; }
double Form::Top() const { return d->outer.top; }
double Form::Width() const { return d->outer.width; }
double Form::Height() const { return d->outer.height; }
void Form::setLeft(double left) { Move(left, d->outer.top); }
void Form::setTop(double top) { Move(d->outer.left, top); }
void Form::setWidth(double width) { Move(d->outer.left, d->outer.top, width, d->outer.height); }
void Form::setHeight(double height) { Move(d->outer.left, d->outer.top, d->outer.width, height); }
void Form::Move(double left, double top) { Move(left, top, d->outer.width, d->outer.height); }

void Form::Move(double left, double top, double width, double height) {
    d->outer = {left, top, width, height};
    applyGeometry();
}

void Form::applyGeometry() {
    const QRect outer = toPixels(d->outer, Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY());
    const QMargins m = frameMargins(*d->window);
    d->window->move(outer.topLeft());
    const QSize client(std::max(0, outer.width() - m.left() - m.right()),
                       std::max(0, outer.height() - m.top() - m.bottom()));
    if (d->border == BorderStyle::Sizable || d->border == BorderStyle::None)
        d->window->resize(client);
    else
        d->window->setFixedSize(client);
}

HWND Form::hWnd() {
    const auto handle = static_cast<HWND>(d->window->winId());
    registerOwnWindow(handle, this);
    return handle;
}

// --- Lifecycle ----------------------------------------------------------

bool Form::IsLoaded() const { return d->loaded; }

void Form::Load() {
    if (d->loaded) return;
    d->loaded = true;
    ++loadedForms;
    loadingForms.push_back(this);
    Form_Load();
    loadingForms.pop_back();
    if (!d->loaded) return;  // the load handler unloaded the form
    for (Timer* timer : d->timers) timer->formLoaded();
}

void Form::Show() {
    Load();
    if (!d->loaded) return;
    if (!d->shownOnce) {
        d->shownOnce = true;
        // A borderless form that covers the whole screen is a full-screen
        // window: above panels and docks, like the host's own full-screen
        // windows.
        const QRect outer = toPixels(d->outer, Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY());
        const QScreen* screen = QGuiApplication::primaryScreen();
        const bool fullScreen =
            d->border == BorderStyle::None && screen && outer.contains(screen->geometry());
        prepareNativeWindow(*d->window, {fullScreen, !d->showInTaskbar, d->topmost});
        applyTabOrder();
    }
    d->window->show();
    d->window->raise();
    d->window->activateWindow();
}

void Form::ShowModal() {
    Load();
    if (!d->loaded) return;
    d->window->setWindowModality(Qt::ApplicationModal);
    Show();
    const HWND dialog = hWnd();
    system().ModalShown(dialog);
    if (d->loaded) {
        QEventLoop loop;
        d->modalLoop = &loop;
        loop.exec();
        d->modalLoop = nullptr;
    }
    system().ModalClosed(dialog);
}

bool Form::Unload() { return unloadWithMode(vbFormCode); }

void Form::closeRequestedByUser() { unloadWithMode(vbFormControlMenu); }

bool Form::unloadWithMode(std::int16_t mode) {
    // A form already gone, or on its way, is not asked again: a form is
    // never unloaded twice.
    if (!d->loaded) return true;
    if (d->unloading) return false;
    d->unloading = true;
    std::int16_t cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel == 0 && d->loaded) Form_Unload(cancel);
    d->unloading = false;
    if (cancel != 0) return false;
    if (!d->loaded) return true;

    d->loaded = false;
    for (Timer* timer : d->timers) timer->formUnloaded();
    d->window->hide();
    if (d->modalLoop) d->modalLoop->quit();
    if (--loadedForms == 0 && lastFormUnloaded) lastFormUnloaded();
    return true;
}

void Form::setTopmost() {
    // Set through the window manager's state rather than Qt's window flag,
    // which would make Qt replace the native window when it next shows.
    d->topmost = true;
    if (d->shownOnce) raiseAboveOthers(*d->window);
    d->window->raise();
}

// --- Controls -----------------------------------------------------------

// Focus moves through the windowed controls by tab index; a form with
// such controls gives them the focus instead of taking it itself.
void Form::applyTabOrder() {
    if (d->windowed.empty()) return;
    std::vector<WindowedControl*> order = d->windowed;
    std::stable_sort(order.begin(), order.end(), [](const WindowedControl* a, const WindowedControl* b) {
        return a->TabIndex() < b->TabIndex();
    });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
    d->window->setFocusPolicy(Qt::NoFocus);
    for (WindowedControl* control : order) {
        if (control->widget()->isEnabled() && control->widget()->focusPolicy() != Qt::NoFocus) {
            control->widget()->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void Form::invalidatePixels(int x, int y, int width, int height) {
    if (width > 0 && height > 0) d->window->update(x, y, width, height);
}

void Form::addControl(WindowlessControl* control) { d->windowless.push_back(control); }

void Form::removeControl(WindowlessControl* control) { std::erase(d->windowless, control); }

void Form::addControl(WindowedControl* control) { d->windowed.push_back(control); }

void Form::removeControl(WindowedControl* control) { std::erase(d->windowed, control); }

void Form::addTimer(Timer* timer) { d->timers.push_back(timer); }

void Form::removeTimer(Timer* timer) { std::erase(d->timers, timer); }

const std::vector<WindowlessControl*>& Form::windowlessControls() const { return d->windowless; }

void Form::setDrawingOrder(std::initializer_list<const WindowlessControl*> frontToBack) {
    std::vector<WindowlessControl*> ordered;
    for (const WindowlessControl* listed : frontToBack) {
        const auto it = std::find(d->windowless.begin(), d->windowless.end(), listed);
        if (it != d->windowless.end()) ordered.push_back(*it);
    }
    for (WindowlessControl* control : d->windowless)
        if (std::find(ordered.begin(), ordered.end(), control) == ordered.end()) ordered.push_back(control);
    d->windowless = std::move(ordered);
    d->window->update();
}

}  // namespace tarv::forms
