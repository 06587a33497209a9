#include "platform/forms/win32/win32_pictures.h"

#include "platform/forms/picture.h"
#include "platform/forms/win32/text_utf16.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace tarv::forms::win32 {

namespace {

BITMAPINFO topDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A bitmap's pixels, 32 bits each, top row first.
PixelBuffer pixelsOf(HBITMAP bitmap) {
    BITMAP shape{};
    if (!bitmap || !GetObjectW(bitmap, sizeof shape, &shape)) return {};
    PixelBuffer pixels(shape.bmWidth, std::abs(shape.bmHeight));
    if (pixels.isNull()) return {};
    BITMAPINFO info = topDown32(pixels.width, pixels.height);
    const ::HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(pixels.height), pixels.pixels.data(), &info,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != pixels.height) return {};
    return pixels;
}

PixelBuffer loadBitmap(const std::wstring& name) {
    const auto bitmap =
        static_cast<HBITMAP>(LoadImageW(instance(), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    PixelBuffer pixels = pixelsOf(bitmap);
    if (bitmap) DeleteObject(bitmap);
    for (std::uint32_t& pixel : pixels.pixels) pixel |= 0xFF000000u;
    return pixels;
}

// The icon at the size its first image has; its alpha channel, or, for an
// icon without one, its mask as the alpha.
PixelBuffer loadIcon(const std::wstring& name) {
    const auto icon = static_cast<HICON>(LoadImageW(instance(), name.c_str(), IMAGE_ICON, 0, 0, 0));
    if (!icon) return {};
    ICONINFO parts{};
    PixelBuffer pixels;
    if (GetIconInfo(icon, &parts)) {
        pixels = pixelsOf(parts.hbmColor);
        const PixelBuffer mask = pixelsOf(parts.hbmMask);
        pixels.hasAlpha = true;
        const bool anyAlpha = std::any_of(pixels.pixels.begin(), pixels.pixels.end(),
                                          [](std::uint32_t p) { return (p >> 24) != 0; });
        if (!anyAlpha && mask.width == pixels.width && mask.height >= pixels.height)
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    pixels.row(y)[x] |= (mask.row(y)[x] & 0xFFFFFFu) ? 0u : 0xFF000000u;
        if (parts.hbmColor) DeleteObject(parts.hbmColor);
        if (parts.hbmMask) DeleteObject(parts.hbmMask);
    }
    DestroyIcon(icon);
    return pixels;
}

// A picture with alpha as GDI blends it: premultiplied, in a section of
// its own, made once.
struct BlendablePicture final : BackEndCache {
    ~BlendablePicture() override {
        SelectObject(dc, previous);
        DeleteObject(section);
        DeleteDC(dc);
    }
    ::HDC dc = nullptr;
    HBITMAP section = nullptr;
    HGDIOBJ previous = nullptr;
};

BlendablePicture& blendable(const Picture& picture) {
    std::unique_ptr<BackEndCache>& cache = BackEndAccess::cache(picture);
    if (!cache) {
        const PixelBuffer& pixels = *BackEndAccess::pixels(picture);
        auto made = std::make_unique<BlendablePicture>();
        BITMAPINFO info = topDown32(pixels.width, pixels.height);
        void* bits = nullptr;
        made->section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        made->dc = CreateCompatibleDC(nullptr);
        made->previous = SelectObject(made->dc, made->section);
        auto* to = static_cast<std::uint32_t*>(bits);
        for (std::size_t i = 0; bits && i < pixels.pixels.size(); ++i) {
            const std::uint32_t p = pixels.pixels[i], a = p >> 24;
            const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            to[i] = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
        }
        cache = std::move(made);
    }
    return static_cast<BlendablePicture&>(*cache);
}

}  // namespace

PixelBuffer loadResourcePicture(const char* name) {
    const std::wstring wide = toUtf16(name);
    return std::string_view(name).ends_with(".ico") ? loadIcon(wide) : loadBitmap(wide);
}

HICON makeIcon(const Picture& picture) {
    const PixelBuffer* pixels = BackEndAccess::pixels(picture);
    if (!pixels) return nullptr;
    BITMAPINFO info = topDown32(pixels->width, pixels->height);
    void* bits = nullptr;
    const HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!colour) return nullptr;
    std::memcpy(bits, pixels->pixels.data(), pixels->pixels.size() * 4);
    if (!pixels->hasAlpha)
        for (std::size_t i = 0; i < pixels->pixels.size(); ++i) static_cast<std::uint32_t*>(bits)[i] |= 0xFF000000u;
    // The alpha channel decides; the mask only has to be there.
    const HBITMAP mask = CreateBitmap(pixels->width, pixels->height, 1, 1, nullptr);
    ICONINFO parts{TRUE, 0, 0, mask, colour};
    const HICON icon = CreateIconIndirect(&parts);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

void blendPicture(::HDC dc, int x, int y, const Picture& picture) {
    const PixelBuffer& pixels = *BackEndAccess::pixels(picture);
    BlendablePicture& source = blendable(picture);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, pixels.width, pixels.height, source.dc, 0, 0, pixels.width, pixels.height, blend);
}

}  // namespace tarv::forms::win32
