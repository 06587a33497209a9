#include "platform/forms/picture_box.h"
#include "platform/forms/win32/win32_canvas.h"
#include "platform/forms/win32/win32_controls.h"

namespace tarv::forms::win32 {

namespace {

constexpr OleColor windowFrameColour = 0x80000006;

// A child window of its own that shows the box's border and image, drawn
// off the screen first. It goes on showing them wherever it is put, in
// another program's window too (the preview); keys and clicks it does not
// use go on to the form.
class Win32PictureBox final : public Win32Control<NativePictureBox>, public Window {
public:
    explicit Win32PictureBox(PictureBox& box) : Win32Control(formOf(box)), box_(box) {
        create(WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS, 0, form_.hwnd());
        window_ = hwnd_;
    }

    void repaintInner(const PixelRect& inner) override {
        const int b = box_.borderPixels();
        const ::RECT r{inner.x + b, inner.y + b, inner.right() + b, inner.bottom() + b};
        InvalidateRect(hwnd_, &r, FALSE);
    }
    void repaintAll() override { InvalidateRect(hwnd_, nullptr, FALSE); }

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_PAINT:
                paint();
                return 0;
            case WM_ERASEBKGND:
                return 1;
            case WM_CLOSE:
                // Asked of the box itself (a host ends the preview): the
                // message hooks have seen it; the box stays.
                return 0;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                passKeyToForm(form_, message, wParam, lParam);
                return 0;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
                if (canTakeFocus()) focus();
                passMouseToForm(form_, hwnd_, message, wParam, lParam);
                return 0;
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK:
            case WM_MOUSEMOVE:
                passMouseToForm(form_, hwnd_, message, wParam, lParam);
                return 0;
            case WM_CONTEXTMENU:
                return 0;
            default:
                return Window::onMessage(message, wParam, lParam);
        }
    }

private:
    void paint() {
        PAINTSTRUCT ps;
        const ::HDC screen = BeginPaint(hwnd_, &ps);
        ::RECT client;
        GetClientRect(hwnd_, &client);
        const PixelRect all{0, 0, client.right, client.bottom};
        const PixelRect dirty{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                              ps.rcPaint.bottom - ps.rcPaint.top};
        if (!dirty.isEmpty()) {
            OffscreenDc buffer(screen, dirty);
            Win32Canvas canvas(buffer.dc());
            // Whatever the image does not cover (a box just resized) shows
            // the background colour.
            canvas.fillRect(dirty, box_.BackColor());
            const int b = box_.borderPixels();
            drawPixels(buffer.dc(), b, b, BackEndAccess::innerPixels(box_));
            if (b > 0) {
                canvas.fillRect({0, 0, all.width, 1}, windowFrameColour);
                canvas.fillRect({0, all.height - 1, all.width, 1}, windowFrameColour);
                canvas.fillRect({0, 0, 1, all.height}, windowFrameColour);
                canvas.fillRect({all.width - 1, 0, 1, all.height}, windowFrameColour);
            }
            buffer.putOn(screen);
        }
        EndPaint(hwnd_, &ps);
    }

    const PictureBox& box_;
};

}  // namespace

std::unique_ptr<NativePictureBox> makeWin32PictureBox(PictureBox& box) {
    return std::make_unique<Win32PictureBox>(box);
}

}  // namespace tarv::forms::win32
