#include "platform/forms/text_box.h"
#include "platform/forms/win32/text_utf16.h"
#include "platform/forms/win32/win32_controls.h"

namespace tarv::forms::win32 {

namespace {

// The character that Ctrl+V types.
constexpr WPARAM ctrlV = 0x16;

// A text box is a window of ours (the handle forms see, which never
// changes) that holds an EDIT control filling it. The EDIT is made anew
// whenever the mask is switched on or off: an edit control masks only when
// made with ES_PASSWORD, and neither that style nor EM_SETPASSWORDCHAR set
// later masks one that was made without it.
class Win32TextBox final : public Win32Control<NativeTextBox>, public Window {
public:
    explicit Win32TextBox(TextBox& box) : Win32Control(formOf(box)) {
        create(WS_CHILD | WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, form_.hwnd());
        window_ = hwnd_;
        makeEdit(L"");
    }
    ~Win32TextBox() override {
        // The edit control's filter uses this box: the control goes first.
        DestroyWindow(edit_);
        if (font_) DeleteObject(font_);
        if (brush_) DeleteObject(brush_);
    }

    std::string text() const override { return toUtf8(wideText()); }
    void setText(const std::string& text) override { SetWindowTextW(edit_, toUtf16(text).c_str()); }
    std::string displayedText() const override {
        if (!mask_) return text();
        return toUtf8(std::wstring(wideText().size(), static_cast<wchar_t>(mask_)));
    }
    void setBackColor(OleColor colour) override {
        backColor_ = colour;
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(colorRefOf(colour));
        InvalidateRect(edit_, nullptr, TRUE);
    }
    void setForeColor(OleColor colour) override {
        foreColor_ = colour;
        InvalidateRect(edit_, nullptr, TRUE);
    }
    void setFont(const Font& font) override {
        const HFONT made = makeFont(font);
        SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
        if (font_) DeleteObject(font_);
        font_ = made;
    }
    void setTakesPastes(bool takes) override { takesPastes_ = takes; }
    void setMask(char32_t character) override {
        // A character beyond the wide characters cannot mask: '*' does.
        const wchar_t mask = character == 0 ? 0 : character > 0xFFFF ? L'*' : static_cast<wchar_t>(character);
        if (mask == mask_) return;
        const bool remake = (mask != 0) != (mask_ != 0);
        mask_ = mask;
        if (remake) makeEdit(wideText());
        if (mask_) SendMessageW(edit_, EM_SETPASSWORDCHAR, mask_, 0);
        InvalidateRect(edit_, nullptr, TRUE);
    }
    void setEnabled(bool enabled) override {
        Win32Control::setEnabled(enabled);
        EnableWindow(edit_, enabled ? TRUE : FALSE);
    }

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_SETFOCUS:
                SetFocus(edit_);
                return 0;
            case WM_SIZE:
                MoveWindow(edit_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
                return 0;
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORSTATIC: {
                const auto dc = reinterpret_cast<::HDC>(wParam);
                if (foreColor_) SetTextColor(dc, colorRefOf(*foreColor_));
                if (!brush_) break;
                SetBkColor(dc, colorRefOf(backColor_));
                return reinterpret_cast<LRESULT>(brush_);
            }
            case WM_CLOSE:
                return 0;
            default:
                break;
        }
        return Window::onMessage(message, wParam, lParam);
    }

private:
    std::wstring wideText() const {
        const int length = GetWindowTextLengthW(edit_);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), length + 1)));
        return text;
    }

    void makeEdit(const std::wstring& text) {
        ::RECT client{};
        GetClientRect(hwnd_, &client);
        const bool focused = edit_ && GetFocus() == edit_;
        const ::HWND old = edit_;
        DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_LEFT;
        if (mask_) style |= ES_PASSWORD;
        edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(), style, 0, 0, client.right, client.bottom,
                                hwnd_, nullptr, instance(), nullptr);
        SendMessageW(edit_, WM_SETFONT,
                     reinterpret_cast<WPARAM>(font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        if (old && !IsWindowEnabled(old)) EnableWindow(edit_, FALSE);
        subclass(edit_, [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            return filter(message, wParam, lParam);
        });
        if (old) DestroyWindow(old);
        if (focused) SetFocus(edit_);
    }

    // The keys an edit box leaves alone (Enter, Esc, the function keys)
    // go on to the form; a box that takes nothing from other programs
    // refuses pastes, by key or by message: the edit control pastes on
    // Shift+Insert, and may on Ctrl+V's character, without asking itself
    // WM_PASTE. No box has a context menu.
    std::optional<LRESULT> filter(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                if (!takesPastes_ && wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0) return 0;
                if (wParam == VK_RETURN || wParam == VK_ESCAPE || (wParam >= VK_F1 && wParam <= VK_F24) ||
                    message == WM_SYSKEYDOWN) {
                    passKeyToForm(form_, message, wParam, lParam);
                    return 0;
                }
                return std::nullopt;
            case WM_CHAR:
                // Enter and Esc mean nothing to a single line: no beep.
                if (wParam == L'\r' || wParam == 0x1B || wParam == L'\t') return 0;
                if (!takesPastes_ && wParam == ctrlV) return 0;
                return std::nullopt;
            case WM_PASTE:
                if (!takesPastes_) return 0;
                return std::nullopt;
            case WM_CONTEXTMENU:
                return 0;
            default:
                return std::nullopt;
        }
    }

    ::HWND edit_ = nullptr;
    wchar_t mask_ = 0;
    bool takesPastes_ = true;
    HFONT font_ = nullptr;
    HBRUSH brush_ = nullptr;
    OleColor backColor_ = 0;
    std::optional<OleColor> foreColor_;
};

}  // namespace

std::unique_ptr<NativeTextBox> makeWin32TextBox(TextBox& box) { return std::make_unique<Win32TextBox>(box); }

}  // namespace tarv::forms::win32
