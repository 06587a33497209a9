#include "platform/forms/command_button.h"
#include "platform/forms/win32/text_utf16.h"
#include "platform/forms/win32/win32_controls.h"

#include <cwctype>
#include <map>

namespace tarv::forms::win32 {

namespace {

class Win32Button;

std::map<::HWND, Win32Button*>& buttons() {
    static std::map<::HWND, Win32Button*> all;
    return all;
}

class Win32Button final : public Win32Control<NativeButton> {
public:
    Win32Button(CommandButton& button, std::function<void()> clicked)
        : Win32Control(formOf(button)), clicked_(std::move(clicked)) {
        window_ = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                                  form_.hwnd(), nullptr, instance(), nullptr);
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        buttons()[window_] = this;
        subclass(window_, [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            return filter(message, wParam, lParam);
        });
    }
    ~Win32Button() override {
        buttons().erase(window_);
        DestroyWindow(window_);
    }

    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override {
        caption_ = caption;
        SetWindowTextW(window_, toUtf16(caption).c_str());
    }
    void click() override { clicked_(); }

    // The character after the first single "&", lower case; 0 for none.
    wchar_t accessKey() const {
        const std::wstring text = toUtf16(caption_);
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != L'&') continue;
            if (text[i + 1] != L'&') return static_cast<wchar_t>(std::towlower(text[i + 1]));
            ++i;
        }
        return 0;
    }
    bool pressable() const { return enabled() && IsWindowVisible(window_); }

private:
    // Enter presses the button that has the focus, at once (Space, the
    // button's own key, presses it when let go); the keys a button does
    // not use go on to the form. No button is the form's default.
    std::optional<LRESULT> filter(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                if (wParam == VK_RETURN) {
                    click();
                    return 0;
                }
                if (wParam == VK_SPACE || wParam == VK_TAB) return std::nullopt;
                passKeyToForm(form_, message, wParam, lParam);
                return 0;
            case WM_CHAR:
                if (wParam == L'\r') return 0;
                return std::nullopt;
            case WM_GETDLGCODE:
                return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            case WM_CONTEXTMENU:
                return 0;
            default:
                return std::nullopt;
        }
    }

    std::function<void()> clicked_;
    std::string caption_;
};

}  // namespace

std::unique_ptr<NativeButton> makeWin32Button(CommandButton& button, std::function<void()> clicked) {
    return std::make_unique<Win32Button>(button, std::move(clicked));
}

void pressButton(::HWND button) {
    const auto it = buttons().find(button);
    if (it != buttons().end()) it->second->click();
}

bool pressAccessKey(const Win32Form& form, wchar_t key) {
    const wchar_t wanted = static_cast<wchar_t>(std::towlower(key));
    for (WindowedControl* control : BackEndAccess::windowedControls(form.form())) {
        auto* button = dynamic_cast<Win32Button*>(BackEndAccess::native(*control));
        if (button && button->accessKey() == wanted && button->pressable()) {
            button->click();
            return true;
        }
    }
    return false;
}

void passKeyToForm(const Win32Form& form, UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessageW(form.hwnd(), message, wParam, lParam);
}

void passMouseToForm(const Win32Form& form, ::HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    MapWindowPoints(control, form.hwnd(), &point, 1);
    SendMessageW(form.hwnd(), message, wParam, MAKELPARAM(point.x, point.y));
}

}  // namespace tarv::forms::win32
