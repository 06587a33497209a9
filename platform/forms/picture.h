// A picture held by a form: shared, never copied pixel by pixel, so that
// assigning one control's picture to another shares the picture itself.
#pragma once

#include <memory>

class QImage;
class QPixmap;

namespace tarv::forms {

class Picture {
public:
    Picture() = default;
    // Loads a picture built into the program (a Qt resource path).
    static Picture fromResource(const char* path);
    // A new picture with these pixels, e.g. a snapshot of a control's image.
    static Picture fromImage(const QImage& image);

    bool isNull() const { return !pixmap_; }
    int widthPixels() const;
    int heightPixels() const;
    friend bool operator==(const Picture& a, const Picture& b) { return a.pixmap_ == b.pixmap_; }

    const QPixmap* pixmap() const { return pixmap_.get(); }

private:
    std::shared_ptr<const QPixmap> pixmap_;
};

}  // namespace tarv::forms
