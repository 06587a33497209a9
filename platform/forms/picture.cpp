#include "platform/forms/picture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>

namespace tarv::forms {

Picture Picture::fromResource(const char* path) {
    Picture picture;
    // The format is the one the name gives: read by content, every image
    // plugin would be loaded to be asked whether it knows these bytes.
    const QString name = QString::fromUtf8(path);
    QImageReader reader(name, QFileInfo(name).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    auto pixmap = std::make_shared<QPixmap>(QPixmap::fromImage(reader.read()));
    if (pixmap->isNull())
        std::fprintf(stderr, "tarv: built-in picture %s is missing\n", path);
    else
        picture.pixmap_ = std::move(pixmap);
    return picture;
}

Picture Picture::fromImage(const QImage& image) {
    Picture picture;
    if (!image.isNull()) picture.pixmap_ = std::make_shared<QPixmap>(QPixmap::fromImage(image));
    return picture;
}

int Picture::widthPixels() const { return pixmap_ ? pixmap_->width() : 0; }
int Picture::heightPixels() const { return pixmap_ ? pixmap_->height() : 0; }

}  // namespace tarv::forms
