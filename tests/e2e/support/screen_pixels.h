#pragma once

#include "tests/e2e/support/x_client.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace tarv::e2e {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

inline constexpr Rgb pureRed{255, 0, 0};
inline constexpr Rgb pureYellow{255, 255, 0};

// Each channel within the tolerance: anti-aliased glyph edges blend into
// the background, so text is recognised by its near-pure pixels.
bool near(Rgb pixel, Rgb target, int tolerance = 60);

// Pixels as shown on the screen, read from the root window.
class ScreenImage {
public:
    // On the display's default screen, or on another of its screens.
    static ScreenImage grab(Display* dpy, Rect area, int screen = -1);

    const Rect& area() const { return area_; }
    // Screen coordinates; points outside the area read as black.
    Rgb at(int x, int y) const;
    int count(const std::function<bool(Rgb)>& wanted) const;
    // Pixels of the one kind whose neighbour dx pixels to the right (left
    // when negative) is of the other kind.
    int countNeighbours(const std::function<bool(Rgb)>& pixel, const std::function<bool(Rgb)>& neighbour,
                        int dx) const;
    // The smallest rectangle holding every wanted pixel, empty when none is.
    Rect boundingBox(const std::function<bool(Rgb)>& wanted) const;
    // Which pixels are of the wanted kind, row by row.
    std::vector<bool> mask(const std::function<bool(Rgb)>& wanted) const;
    void writePpm(const std::filesystem::path& path) const;

private:
    Rect area_;
    std::vector<Rgb> pixels_;
};

}  // namespace tarv::e2e
