#include "tests/e2e/support/screen_pixels.h"

#include <X11/Xutil.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tarv::e2e {

namespace {

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long maximum = mask >> std::countr_zero(mask);
    return static_cast<std::uint8_t>(value * 255 / maximum);
}

}  // namespace

bool near(Rgb pixel, Rgb target, int tolerance) {
    return std::abs(pixel.r - target.r) <= tolerance && std::abs(pixel.g - target.g) <= tolerance &&
           std::abs(pixel.b - target.b) <= tolerance;
}

ScreenImage ScreenImage::grab(Display* dpy, Rect area, int screen) {
    const Window root = screen < 0 ? DefaultRootWindow(dpy) : RootWindow(dpy, screen);
    XImage* image = XGetImage(dpy, root, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("XGetImage of the root window failed for " + std::to_string(area.width) + " x " +
                                 std::to_string(area.height) + " at (" + std::to_string(area.x) + ", " +
                                 std::to_string(area.y) + ")");
    ScreenImage result;
    result.area_ = area;
    result.pixels_.reserve(static_cast<size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            result.pixels_.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                      channel(pixel, image->blue_mask)});
        }
    XDestroyImage(image);
    return result;
}

Rgb ScreenImage::at(int x, int y) const {
    const int col = x - area_.x, row = y - area_.y;
    if (col < 0 || row < 0 || col >= area_.width || row >= area_.height) return {};
    return pixels_[static_cast<size_t>(row) * area_.width + col];
}

int ScreenImage::count(const std::function<bool(Rgb)>& wanted) const {
    int result = 0;
    for (Rgb pixel : pixels_) result += wanted(pixel) ? 1 : 0;
    return result;
}

int ScreenImage::countNeighbours(const std::function<bool(Rgb)>& pixel,
                                 const std::function<bool(Rgb)>& neighbour, int dx) const {
    int result = 0;
    for (int y = area_.y; y < area_.y + area_.height; ++y)
        for (int x = area_.x; x < area_.x + area_.width; ++x)
            result += pixel(at(x, y)) && neighbour(at(x + dx, y)) ? 1 : 0;
    return result;
}

Rect ScreenImage::boundingBox(const std::function<bool(Rgb)>& wanted) const {
    int left = area_.x + area_.width, top = area_.y + area_.height, right = area_.x - 1, bottom = area_.y - 1;
    for (int y = area_.y; y < area_.y + area_.height; ++y)
        for (int x = area_.x; x < area_.x + area_.width; ++x)
            if (wanted(at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<bool> ScreenImage::mask(const std::function<bool(Rgb)>& wanted) const {
    std::vector<bool> result;
    result.reserve(pixels_.size());
    for (Rgb pixel : pixels_) result.push_back(wanted(pixel));
    return result;
}

void ScreenImage::writePpm(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << area_.width << ' ' << area_.height << "\n255\n";
    for (Rgb pixel : pixels_)
        out.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
}

}  // namespace tarv::e2e
