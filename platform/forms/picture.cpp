#include "platform/forms/picture.h"

#include "platform/forms/back_end.h"

#include <cstdio>

namespace tarv::forms {

struct Picture::Pixels {
    explicit Pixels(PixelBuffer pixels) : buffer(std::move(pixels)) {}
    PixelBuffer buffer;
    mutable std::unique_ptr<BackEndCache> cache;
};

Picture Picture::fromResource(const char* path) {
    Picture picture = BackEndAccess::picture(formsBackEnd().loadPicture(path));
    if (picture.isNull()) std::fprintf(stderr, "tarv: built-in picture %s is missing\n", path);
    return picture;
}

Picture BackEndAccess::picture(PixelBuffer pixels) {
    Picture picture;
    if (!pixels.isNull()) picture.pixels_ = std::make_shared<const Picture::Pixels>(std::move(pixels));
    return picture;
}

const PixelBuffer* BackEndAccess::pixels(const Picture& picture) {
    return picture.pixels_ ? &picture.pixels_->buffer : nullptr;
}

std::unique_ptr<BackEndCache>& BackEndAccess::cache(const Picture& picture) { return picture.pixels_->cache; }

int Picture::widthPixels() const { return pixels_ ? pixels_->buffer.width : 0; }
int Picture::heightPixels() const { return pixels_ ? pixels_->buffer.height : 0; }

}  // namespace tarv::forms
