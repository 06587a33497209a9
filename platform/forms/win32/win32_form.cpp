#include "platform/forms/win32/win32_form.h"

#include "platform/forms/form.h"
#include "platform/forms/message_hook.h"
#include "platform/forms/win32/message_loop.h"
#include "platform/forms/win32/text_utf16.h"
#include "platform/forms/win32/win32_canvas.h"
#include "platform/forms/win32/win32_controls.h"
#include "platform/forms/win32/win32_pictures.h"
#include "platform/forms/windowed_control.h"
#include "platform/forms/windowless_control.h"
#include "platform/system_calls.h"

#include <algorithm>

#include <windowsx.h>

namespace tarv::forms::win32 {

namespace {

// A task posted to the form's window; the window gone, it never runs.
constexpr UINT runTaskMessage = WM_APP + 1;

// The forms' windows in the order they were last shown.
std::vector<Win32Form*>& shownForms() {
    static std::vector<Win32Form*> forms;
    return forms;
}

std::vector<Win32Form*>& allForms() {
    static std::vector<Win32Form*> forms;
    return forms;
}

float toTwipsX(int pixels) { return static_cast<float>(pixels * Screen.TwipsPerPixelX()); }
float toTwipsY(int pixels) { return static_cast<float>(pixels * Screen.TwipsPerPixelY()); }

}  // namespace

Win32Form::Win32Form(Form& form) : form_(form) {
    // Made at once, hidden: its controls are its child windows from the
    // start. Children are left out of the form's painting.
    style_ = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    create(style_, 0, nullptr);
    allForms().push_back(this);
}

Win32Form::~Win32Form() {
    enableBlockedForms();
    std::erase(allForms(), this);
    std::erase(shownForms(), this);
    if (icon_) DestroyIcon(icon_);
}

Win32Form* Win32Form::containing(::HWND window) {
    const ::HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    for (Win32Form* form : allForms())
        if (form->hwnd_ == root) return form;
    return nullptr;
}

Win32Form* Win32Form::lastShown() { return shownForms().empty() ? nullptr : shownForms().back(); }

// --- Appearance and geometry --------------------------------------------

void Win32Form::setFrameStyle(BorderStyle border, bool minButton, bool maxButton) {
    DWORD style = WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    switch (border) {
        case BorderStyle::None:
            style |= WS_POPUP;
            break;
        case BorderStyle::FixedDialog:
            style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
            exStyle |= WS_EX_DLGMODALFRAME;
            break;
        case BorderStyle::FixedSingle:
        case BorderStyle::Sizable:
            style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
            if (border == BorderStyle::Sizable) style |= WS_THICKFRAME;
            if (minButton) style |= WS_MINIMIZEBOX;
            if (maxButton) style |= WS_MAXIMIZEBOX;
            break;
    }
    style_ = style;
    exStyle_ = exStyle;
    const DWORD visible = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)) & WS_VISIBLE;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(style | visible));
    const DWORD kept = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)) & (WS_EX_TOPMOST);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle | kept));
    ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::setTitle(const std::string& title) { SetWindowTextW(hwnd_, toUtf16(title).c_str()); }

void Win32Form::setIcon(const Picture& icon) {
    HICON made = makeIcon(icon);
    if (!made) return;
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
    if (icon_) DestroyIcon(icon_);
    icon_ = made;
}

// The outer rectangle is the client rectangle and the frame that the
// window's styles give it.
void Win32Form::setClientGeometry(const PixelRect& client, bool) {
    ::RECT outer{client.x, client.y, client.right(), client.bottom()};
    AdjustWindowRectEx(&outer, style_, FALSE, exStyle_);
    placedSize_ = {outer.right - outer.left, outer.bottom - outer.top};
    ::SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::repaint(const PixelRect& pixels) {
    const ::RECT r{pixels.x, pixels.y, pixels.right(), pixels.bottom()};
    // No erase: a repaint the runtime asks for is no exposure, and runs no
    // paint handler (see paint()).
    InvalidateRect(hwnd_, &r, FALSE);
}

void Win32Form::repaintAll() { InvalidateRect(hwnd_, nullptr, FALSE); }

// --- Showing, the modal loop, posted tasks ------------------------------

void Win32Form::show() {
    if (modal_ && blocked_.empty()) {
        // Input to the program's other forms waits until this one closes.
        for (Win32Form* other : allForms())
            if (other != this && IsWindowEnabled(other->hwnd_) && IsWindowVisible(other->hwnd_)) {
                EnableWindow(other->hwnd_, FALSE);
                blocked_.push_back(other->hwnd_);
            }
    }
    ShowWindow(hwnd_, SW_SHOW);
    std::erase(shownForms(), this);
    shownForms().push_back(this);
}

void Win32Form::raiseAndActivate() {
    ::SetWindowPos(hwnd_, topWindow, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
}

void Win32Form::raise() { ::SetWindowPos(hwnd_, topWindow, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

void Win32Form::enableBlockedForms() {
    for (::HWND window : blocked_)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    blocked_.clear();
}

void Win32Form::hide() {
    // The blocked forms come back first, so that the activation passes to
    // one of them rather than to another program's window.
    enableBlockedForms();
    ShowWindow(hwnd_, SW_HIDE);
    std::erase(shownForms(), this);
}

void Win32Form::runModalLoop() {
    modalLoopDone_ = false;
    runMessagesUntil(modalLoopDone_);
}

void Win32Form::endModalLoop() {
    modalLoopDone_ = true;
    PostMessageW(hwnd_, WM_NULL, 0, 0);
}

void Win32Form::post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    PostMessageW(hwnd_, runTaskMessage, 0, 0);
}

// --- Focus --------------------------------------------------------------

void Win32Form::setTabOrder(const std::vector<WindowedControl*>& order, WindowedControl* first) {
    tabOrder_ = order;
    if (first) focusControl(toNative(BackEndAccess::native(*first)->handle()));
}

::HWND Win32Form::focusedControl() const {
    if (GetActiveWindow() != hwnd_) return lastFocus_;
    const ::HWND focus = GetFocus();
    return focus && IsChild(hwnd_, focus) ? focus : nullptr;
}

// The control gets the focus now when its form is active, else when the
// form is next activated.
void Win32Form::focusControl(::HWND control) {
    lastFocus_ = control;
    if (GetActiveWindow() == hwnd_) SetFocus(control);
}

// --- Messages -----------------------------------------------------------

LRESULT Win32Form::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Left undone, so that the paint sees that the system asked for
            // it: the window was shown, exposed or resized.
            return 0;
        case WM_CLOSE:
            // The form decides, through its close gate; the window only
            // hides when the form has been unloaded.
            BackEndAccess::closeRequestedByUser(form_);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const ::HWND focus = GetFocus();
                if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
            } else if (lastFocus_ && IsWindow(lastFocus_)) {
                SetFocus(lastFocus_);
            } else {
                SetFocus(hwnd_);
            }
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            keyDown(wParam);
            return 0;
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            // No menu mode for Alt alone, no beep for an Alt key that
            // pressed nothing; Alt+Space still opens the window's menu.
            if (message == WM_SYSCHAR && wParam == L' ') break;
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            mouseDown(vbLeftButton, lParam);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            mouseDown(vbRightButton, lParam);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            mouseDown(vbMiddleButton, lParam);
            return 0;
        case WM_MOUSEMOVE:
            mouseMove(wParam, lParam);
            return 0;
        case WM_CONTEXTMENU:
            return 0;
        case WM_GETMINMAXINFO: {
            // The system keeps a captioned window wider than its buttons;
            // the form's own size, however small, is the one it gets.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize.x = std::min(limits->ptMinTrackSize.x, placedSize_.x);
            limits->ptMinTrackSize.y = std::min(limits->ptMinTrackSize.y, placedSize_.y);
            return 0;
        }
        case WM_COMMAND:
            if (lParam && HIWORD(wParam) == BN_CLICKED) {
                pressButton(reinterpret_cast<::HWND>(lParam));
                return 0;
            }
            break;
        case runTaskMessage:
            if (!tasks_.empty()) {
                const std::function<void()> task = std::move(tasks_.front());
                tasks_.pop_front();
                task();
            }
            return 0;
        default:
            break;
    }
    return Window::onMessage(message, wParam, lParam);
}

void Win32Form::keyDown(WPARAM key) {
    // Alt+F4 asks a form with a control menu to close, as its close box
    // does, through the same hold as any other key.
    const std::int16_t shift = shiftNow();
    if (key == VK_F4 && shift == vbAltMask) {
        if (form_.HasControlMenu())
            BackEndAccess::deliverInput(form_, [this] { BackEndAccess::closeRequestedByUser(form_); });
        return;
    }
    const auto keyCode = static_cast<std::int16_t>(key);
    BackEndAccess::deliverInput(form_, [this, keyCode, shift] {
        std::int16_t code = keyCode;
        form_.Form_KeyDown(code, shift);
    });
}

void Win32Form::mouseDown(std::int16_t button, LPARAM lParam) {
    const std::int16_t shift = shiftNow();
    const float x = toTwipsX(GET_X_LPARAM(lParam)), y = toTwipsY(GET_Y_LPARAM(lParam));
    BackEndAccess::deliverInput(form_, [this, button, shift, x, y] { form_.Form_MouseDown(button, shift, x, y); });
}

void Win32Form::mouseMove(WPARAM wParam, LPARAM lParam) {
    std::int16_t buttons = 0;
    if (wParam & MK_LBUTTON) buttons |= vbLeftButton;
    if (wParam & MK_RBUTTON) buttons |= vbRightButton;
    if (wParam & MK_MBUTTON) buttons |= vbMiddleButton;
    const std::int16_t shift = shiftNow();
    const float x = toTwipsX(GET_X_LPARAM(lParam)), y = toTwipsY(GET_Y_LPARAM(lParam));
    BackEndAccess::deliverInput(form_,
                                [this, buttons, shift, x, y] { form_.Form_MouseMove(buttons, shift, x, y); });
}

// Double-buffered: the background and the windowless controls, back to
// front, are drawn off the screen and put on it in one transfer, so no
// control is ever seen half drawn. A paint that the system asked for (the
// window shown, exposed, resized) runs the form's paint handler after it;
// one the runtime asked for, to show a control's change, does not.
void Win32Form::paint() {
    PAINTSTRUCT ps;
    const ::HDC screen = BeginPaint(hwnd_, &ps);
    const bool exposed = ps.fErase != FALSE;
    const ::RECT& r = ps.rcPaint;
    const PixelRect dirty{r.left, r.top, r.right - r.left, r.bottom - r.top};
    if (!dirty.isEmpty()) {
        OffscreenDc buffer(screen, dirty);
        Win32Canvas canvas(buffer.dc());
        canvas.fillRect(dirty, form_.BackColor());
        const auto& controls = BackEndAccess::windowlessControls(form_);
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            const WindowlessControl& control = **it;
            if (control.Visible() && dirty.intersects(BackEndAccess::pixelRect(control))) control.paint(canvas);
        }
        buffer.putOn(screen);
    }
    EndPaint(hwnd_, &ps);
    if (exposed) {
        BackEndAccess::windowExposed(form_);
        form_.Form_Paint();
    }
}

}  // namespace tarv::forms::win32
