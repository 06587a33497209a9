#include "platform/forms/form.h"

#include "platform/forms/back_end.h"
#include "platform/forms/own_windows.h"
#include "platform/forms/pixels.h"
#include "platform/forms/timer.h"
#include "platform/forms/window_system_port.h"
#include "platform/forms/windowed_control.h"
#include "platform/forms/windowless_control.h"

#include <algorithm>
#include <cmath>

namespace tarv::forms {

namespace {

int loadedForms = 0;

}  // namespace

int loadedFormCount() { return loadedForms; }

struct Form::Impl {
    std::unique_ptr<NativeForm> window;
    std::string caption;
    BorderStyle border = BorderStyle::Sizable;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    OleColor backColor = 0x8000000F;  // 3-D face
    OleColor foreColor = 0x80000012;  // button text
    TwipsRect outer{0, 0, 4800, 3600};
    // A handler set the outer width or height: the outer size is no
    // longer the definition's client size plus the frame.
    bool outerSizeSet = false;
    FrameExtents frame;           // pixels, as the outer size assumes it
    bool frameConfirmed = false;  // compared with the mapped window's frame
    bool loaded = false;
    bool unloading = false;
    bool shownOnce = false;
    bool topmost = false;
    HWND owner = 0;
    std::vector<WindowlessControl*> windowless;  // drawing order, front first
    std::vector<WindowedControl*> windowed;
    std::vector<Timer*> timers;
    bool inModalLoop = false;
    bool modalShown = false;  // told to the system as a modal window on the screen
    std::vector<std::function<void()>> heldInput;  // came while the close gate ran, oldest first
};

Form::Form() : d(std::make_unique<Impl>()) {
    d->window = formsBackEnd().makeForm(*this);
    updateWindowFlags();
}

Form::~Form() {
    // A form destroyed while loaded is loaded no more: the others' count
    // must reach 0 when the last of them unloads.
    if (d->loaded) --loadedForms;
    // Controls are members of the derived form and already gone; the
    // window goes last.
    if (const HWND handle = d->window->existingHandle()) unregisterOwnWindow(handle);
    d->window.reset();
}

NativeForm& BackEndAccess::native(const Form& form) { return *form.d->window; }
void BackEndAccess::closeRequestedByUser(Form& form) { form.closeRequestedByUser(); }
void BackEndAccess::setTopmost(Form& form) { form.setTopmost(); }
void BackEndAccess::windowExposed(Form& form) { form.windowExposed(); }
void BackEndAccess::deliverInput(Form& form, std::function<void()> handler) {
    form.deliverInput(std::move(handler));
}
const std::vector<WindowlessControl*>& BackEndAccess::windowlessControls(const Form& form) {
    return form.windowlessControls();
}
const std::vector<WindowedControl*>& BackEndAccess::windowedControls(const Form& form) {
    return form.d->windowed;
}

// --- Appearance ---------------------------------------------------------

// The decoration belongs to the definition: set before the native window
// exists, since changing it later would make a toolkit create a new one.
void Form::updateWindowFlags() { d->window->setFrameStyle(d->border, d->minButton, d->maxButton); }

void Form::setCaption(const std::string& caption) {
    d->caption = caption;
    d->window->setTitle(caption);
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
bool Form::HasControlMenu() const { return d->border != BorderStyle::None; }

void Form::setShowInTaskbar(bool shown) { d->showInTaskbar = shown; }

void Form::setBackColor(OleColor colour) {
    d->backColor = colour;
    d->window->repaintAll();
}

OleColor Form::BackColor() const { return d->backColor; }
void Form::setForeColor(OleColor colour) { d->foreColor = colour; }
OleColor Form::ForeColor() const { return d->foreColor; }

void Form::setIcon(const Picture& icon) {
    if (!icon.isNull()) d->window->setIcon(icon);
}

void Form::setOwner(HWND owner) { d->owner = owner; }

void Form::setClientArea(double left, double top, double width, double height) {
    const FrameExtents& f = d->frame;
    d->outer = {left, top, width + (f.left + f.right) * Screen.TwipsPerPixelX(),
                height + (f.top + f.bottom) * Screen.TwipsPerPixelY()};
    d->outerSizeSet = false;
    applyGeometry();
}

// --- Geometry -----------------------------------------------------------

double Form::Left() const { return d->outer.left; }
double Form::Top() const { return d->outer.top; }
double Form::Width() const { return d->outer.width; }
double Form::Height() const { return d->outer.height; }
void Form::setLeft(double left) { Move(left, d->outer.top); }
void Form::setTop(double top) { Move(d->outer.left, top); }
void Form::setWidth(double width) {
    d->outer.width = width;
    d->outerSizeSet = true;
    applyGeometry();
}
void Form::setHeight(double height) {
    d->outer.height = height;
    d->outerSizeSet = true;
    applyGeometry();
}
void Form::Move(double left, double top) {
    d->outer.left = left;
    d->outer.top = top;
    applyGeometry();
}

void Form::Move(double left, double top, double width, double height) {
    d->outer = {left, top, width, height};
    d->outerSizeSet = true;
    applyGeometry();
}

const FrameExtents& Form::frame() const { return d->frame; }

// The window is given its client rectangle: the outer rectangle less the
// frame. The toolkit's own idea of the frame plays no part.
void Form::applyGeometry() {
    const PixelRect outer = toPixels(d->outer, Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY());
    const FrameExtents& f = d->frame;
    const PixelRect client{outer.x + f.left, outer.y + f.top, std::max(0, outer.width - f.left - f.right),
                           std::max(0, outer.height - f.top - f.bottom)};
    d->window->setClientGeometry(client, d->border != BorderStyle::Sizable && d->border != BorderStyle::None);
}

namespace {

// One axis of the outer rectangle of a form that keeps its client size
// while the frame on that axis grows by `growth` twips. The form stays
// where its handlers put it: centred, when they centred it on the screen
// or on its owner's window (as they do by the outer size, which now has
// the frame in it); else with its left or top edge in place, where a
// handler puts it by an edge (some pixels below the owner's top).
void growAxis(double& start, double& size, double growth, double tpp, std::initializer_list<double> centres) {
    const double centre = start + size / 2;
    const bool centred = std::any_of(centres.begin(), centres.end(),
                                     [&](double c) { return std::abs(centre - c) <= tpp / 2; });
    size += growth;
    if (centred) start -= growth / 2;
}

}  // namespace

// A frame that differs from the one the geometry assumed: learnt before
// the load handler runs, or only once the window is up from a window
// manager that did not answer in time. Left, Top, Width and Height are the
// outer rectangle, and the form gets what its definition and handlers
// asked for with it. A form whose handlers set an outer size (the about
// dialog its height) laid itself out by the outer rectangle it then had,
// placing controls by the outer width: that rectangle stays whole, place
// and size, and the client area inside the new frame gives way. Any other
// form's outer size is its definition's client size and the frame: the
// client size stays and the outer rectangle grows around it (growAxis).
void Form::adoptFrame(const FrameExtents& frame) {
    const FrameExtents old = d->frame;
    d->frame = frame;
    if (!d->outerSizeSet) {
        const double tppX = Screen.TwipsPerPixelX(), tppY = Screen.TwipsPerPixelY();
        const double screenX = Screen.Width() / 2, screenY = Screen.Height() / 2;
        RECT owner{};
        const bool hasOwner = d->owner && platformCalls().GetWindowRect(d->owner, owner) != 0;
        const double ownerX = hasOwner ? (owner.left + owner.right) * tppX / 2 : screenX;
        const double ownerY = hasOwner ? (owner.top + owner.bottom) * tppY / 2 : screenY;
        growAxis(d->outer.left, d->outer.width, (frame.left + frame.right - old.left - old.right) * tppX,
                 tppX, {screenX, ownerX});
        growAxis(d->outer.top, d->outer.height, (frame.top + frame.bottom - old.top - old.bottom) * tppY,
                 tppY, {screenY, ownerY});
    }
    applyGeometry();
}

// Asked before the window first maps, so that the load handler already
// sees the outer size; a window manager that does not tell in time is
// asked again once the window is up.
void Form::learnFrame() {
    if (d->border == BorderStyle::None) return;
    if (const auto frame = windowSystem().RequestFrameExtents(hWnd())) adoptFrame(*frame);
}

// The first exposure of a framed window shows the frame it really got;
// when it differs from the one assumed, the form is placed once more.
void Form::windowExposed() {
    if (d->frameConfirmed || d->border == BorderStyle::None) return;
    const auto frame = windowSystem().ReportedFrameExtents(hWnd());
    if (!frame) return;
    d->frameConfirmed = true;
    if (*frame != d->frame) adoptFrame(*frame);
}

HWND Form::hWnd() {
    const HWND handle = d->window->handle();
    registerOwnWindow(handle, this);
    return handle;
}

// --- Lifecycle ----------------------------------------------------------

bool Form::IsLoaded() const { return d->loaded; }

void Form::Load() {
    if (d->loaded) return;
    d->loaded = true;
    ++loadedForms;
    learnFrame();
    Form_Load();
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
        const PixelRect outer = toPixels(d->outer, Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY());
        const PixelRect screen = formsBackEnd().screenRect();
        const bool fullScreen = d->border == BorderStyle::None && !screen.isEmpty() &&
                                outer.intersected(screen) == screen;
        windowSystem().PrepareTopLevel(
            hWnd(), {.fullScreen = fullScreen, .skipTaskbar = !d->showInTaskbar, .above = d->topmost});
        applyTabOrder();
        d->window->prepareFirstShow(d->windowed.empty());
    }
    d->window->show();
    // A toolkit may clear the hint of a plain window each time it maps it,
    // so it is set once the window is mapped.
    if (d->owner) windowSystem().SetTransientFor(hWnd(), d->owner);
    d->window->raiseAndActivate();
}

void Form::ShowModal() {
    Load();
    if (!d->loaded) return;
    d->window->setModal();
    Show();
    const HWND dialog = hWnd();
    d->modalShown = true;
    windowSystem().ModalShown(dialog);
    if (d->loaded) {
        d->inModalLoop = true;
        d->window->runModalLoop();
        d->inModalLoop = false;
    }
    closeModal(dialog);
}

void Form::closeModal(HWND dialog) {
    if (!d->modalShown) return;
    d->modalShown = false;
    windowSystem().ModalClosed(dialog);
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
    if (!d->heldInput.empty()) d->window->post([this] { deliverHeldInput(); });
    if (cancel != 0) return false;
    if (!d->loaded) return true;

    d->loaded = false;
    for (Timer* timer : d->timers) timer->formUnloaded();
    // Told before the window goes: a lock then hands the keyboard to the
    // window below while this one still holds it, and no key pressed as it
    // closes can slip to another client.
    closeModal(hWnd());
    d->window->hide();
    if (d->inModalLoop) d->window->endModalLoop();
    if (--loadedForms == 0) windowSystem().lastFormUnloaded();
    return true;
}

void Form::deliverInput(std::function<void()> handler) {
    if (d->unloading || !d->heldInput.empty()) {
        d->heldInput.push_back(std::move(handler));
        return;
    }
    handler();
}

void Form::deliverHeldInput() {
    // A gate that runs again delivers the rest once it has returned.
    if (d->unloading || d->heldInput.empty()) return;
    if (!d->loaded) {
        d->heldInput.clear();
        return;
    }
    // One at a time from the event loop: a handler may run the gate again.
    const std::function<void()> next = std::move(d->heldInput.front());
    d->heldInput.erase(d->heldInput.begin());
    if (!d->heldInput.empty()) d->window->post([this] { deliverHeldInput(); });
    next();
}

void Form::setTopmost() {
    // Set through the window system's port rather than a toolkit's window
    // flag, which might make the toolkit replace the native window.
    d->topmost = true;
    if (d->shownOnce) windowSystem().KeepAbove(hWnd());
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
    const auto first = std::find_if(order.begin(), order.end(), [](const WindowedControl* control) {
        const NativeControl* native = BackEndAccess::native(*control);
        return native && native->canTakeFocus();
    });
    d->window->setTabOrder(order, first == order.end() ? nullptr : *first);
}

void Form::invalidatePixels(int x, int y, int width, int height) {
    if (width > 0 && height > 0) d->window->repaint({x, y, width, height});
}

void Form::addControl(WindowlessControl* control) { d->windowless.push_back(control); }

void Form::removeControl(WindowlessControl* control) {
    std::erase(d->windowless, control);
    d->window->controlRemoved(*control);
}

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
    d->window->repaintAll();
}

}  // namespace tarv::forms
