// Painting in the Win32 back end: an off-screen buffer for a window's
// dirty rectangle, and the canvas over a GDI device context that
// windowless controls paint on (internal to the back end).
#pragma once

#include "platform/forms/win32/win32_window.h"

namespace tarv::forms::win32 {

// A bitmap of the screen's format for one rectangle of a window; drawing
// into dc() uses the window's coordinates.
class OffscreenDc {
public:
    OffscreenDc(::HDC screen, const PixelRect& area);
    ~OffscreenDc();
    OffscreenDc(const OffscreenDc&) = delete;
    OffscreenDc& operator=(const OffscreenDc&) = delete;
    ::HDC dc() const { return dc_; }
    void putOn(::HDC screen) const;

private:
    PixelRect area_;
    ::HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

class Win32Canvas final : public Canvas {
public:
    explicit Win32Canvas(::HDC dc) : dc_(dc) {}
    void fillRect(const PixelRect& r, OleColor colour) override;
    void drawPicture(int x, int y, const Picture& picture) override;
    void drawCaption(const Label& label, const PixelRect& r) override;

private:
    ::HDC dc_;
};

// Puts pixels of the runtime's own, unscaled, at (x, y).
void drawPixels(::HDC dc, int x, int y, const PixelBuffer& pixels);

}  // namespace tarv::forms::win32
