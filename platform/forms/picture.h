// A picture held by a form: shared, never copied pixel by pixel, so that
// assigning one control's picture to another shares the picture itself.
#pragma once

#include <memory>

namespace tarv::forms {

struct BackEndAccess;

class Picture {
public:
    Picture() = default;
    // Loads a picture built into the program, by its name in
    // assets/asset_names.h.
    static Picture fromResource(const char* path);

    bool isNull() const { return !pixels_; }
    int widthPixels() const;
    int heightPixels() const;
    friend bool operator==(const Picture& a, const Picture& b) { return a.pixels_ == b.pixels_; }

private:
    // The pixels, for the runtime and its back end (back_end.h).
    friend struct BackEndAccess;
    struct Pixels;
    std::shared_ptr<const Pixels> pixels_;
};

}  // namespace tarv::forms
