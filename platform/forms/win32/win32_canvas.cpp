#include "platform/forms/win32/win32_canvas.h"

#include "platform/forms/label.h"
#include "platform/forms/picture.h"
#include "platform/forms/win32/text_utf16.h"
#include "platform/forms/win32/win32_pictures.h"

namespace tarv::forms::win32 {

namespace {

// A label's GDI font, made once per change of font.
struct LabelFont final : BackEndCache {
    explicit LabelFont(const Font& font) : font(makeFont(font)) {}
    ~LabelFont() override { DeleteObject(font); }
    HFONT font;
};

}  // namespace

OffscreenDc::OffscreenDc(::HDC screen, const PixelRect& area)
    : area_(area), dc_(CreateCompatibleDC(screen)),
      bitmap_(CreateCompatibleBitmap(screen, area.width, area.height)),
      previous_(SelectObject(dc_, bitmap_)) {
    SetViewportOrgEx(dc_, -area.x, -area.y, nullptr);
}

OffscreenDc::~OffscreenDc() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void OffscreenDc::putOn(::HDC screen) const {
    ::BitBlt(screen, area_.x, area_.y, area_.width, area_.height, dc_, area_.x, area_.y, SRCCOPY);
}

void drawPixels(::HDC dc, int x, int y, const PixelBuffer& pixels) {
    if (pixels.isNull()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(pixels.width), static_cast<DWORD>(pixels.height), 0, 0, 0,
                      static_cast<UINT>(pixels.height), pixels.pixels.data(), &info, DIB_RGB_COLORS);
}

void Win32Canvas::fillRect(const PixelRect& r, OleColor colour) {
    if (r.isEmpty()) return;
    const ::RECT rect{r.x, r.y, r.right(), r.bottom()};
    const HBRUSH brush = CreateSolidBrush(colorRefOf(colour));
    FillRect(dc_, &rect, brush);
    DeleteObject(brush);
}

void Win32Canvas::drawPicture(int x, int y, const Picture& picture) {
    const PixelBuffer* pixels = BackEndAccess::pixels(picture);
    if (!pixels) return;
    if (!pixels->hasAlpha) {
        drawPixels(dc_, x, y, *pixels);
        return;
    }
    blendPicture(dc_, x, y, picture);
}

void Win32Canvas::drawCaption(const Label& label, const PixelRect& r) {
    std::unique_ptr<BackEndCache>& cache = BackEndAccess::cache(label);
    if (!cache) cache = std::make_unique<LabelFont>(label.font());
    UINT format = DT_TOP | DT_WORDBREAK | DT_NOPREFIX;
    switch (label.alignment()) {
        case Alignment::Left:
            format |= DT_LEFT;
            break;
        case Alignment::Right:
            format |= DT_RIGHT;
            break;
        case Alignment::Center:
            format |= DT_CENTER;
            break;
    }
    const HGDIOBJ previous = SelectObject(dc_, static_cast<LabelFont&>(*cache).font);
    SetTextColor(dc_, colorRefOf(label.ForeColor()));
    SetBkMode(dc_, TRANSPARENT);
    ::RECT rect{r.x, r.y, r.right(), r.bottom()};
    const std::wstring caption = toUtf16(label.Caption());
    DrawTextW(dc_, caption.c_str(), static_cast<int>(caption.size()), &rect, format);
    SelectObject(dc_, previous);
}

}  // namespace tarv::forms::win32
