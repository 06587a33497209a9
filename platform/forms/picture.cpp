#include "platform/forms/picture.h"

#include "platform/forms/internals.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>

namespace tarv::forms {

struct Picture::Pixels {
    explicit Pixels(QPixmap pixels) : pixmap(std::move(pixels)) {}
    QPixmap pixmap;
};

Picture Picture::fromResource(const char* path) {
    // The format is the one the name gives: read by content, every image
    // plugin would be loaded to be asked whether it knows these bytes.
    const QString name = QString::fromUtf8(path);
    QImageReader reader(name, QFileInfo(name).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    Picture picture = Internals::picture(reader.read());
    if (picture.isNull()) std::fprintf(stderr, "tarv: built-in picture %s is missing\n", path);
    return picture;
}

Picture Internals::picture(const QImage& image) {
    Picture picture;
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull()) picture.pixels_ = std::make_shared<const Picture::Pixels>(std::move(pixmap));
    return picture;
}

const QPixmap* Internals::pixmap(const Picture& picture) {
    return picture.pixels_ ? &picture.pixels_->pixmap : nullptr;
}

int Picture::widthPixels() const { return pixels_ ? pixels_->pixmap.width() : 0; }
int Picture::heightPixels() const { return pixels_ ? pixels_->pixmap.height() : 0; }

}  // namespace tarv::forms
