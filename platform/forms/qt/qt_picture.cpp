#include "platform/forms/picture.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/qt/internals.h"

#include <QFileInfo>
#include <QImageReader>
#include <cstring>

namespace tarv::forms {

namespace {

// The picture's pixels as Qt draws them, made once.
struct PicturePixmap final : BackEndCache {
    explicit PicturePixmap(QPixmap p) : pixmap(std::move(p)) {}
    QPixmap pixmap;
};

PixelBuffer bufferOf(const QImage& image) {
    if (image.isNull()) return {};
    const bool alpha = image.hasAlphaChannel();
    const QImage converted = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    PixelBuffer pixels(converted.width(), converted.height());
    pixels.hasAlpha = alpha;
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(pixels.row(y), converted.constScanLine(y), static_cast<std::size_t>(pixels.width) * 4);
    return pixels;
}

}  // namespace

QImage imageOf(const PixelBuffer& pixels) {
    if (pixels.isNull()) return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.pixels.data()), pixels.width, pixels.height,
                  pixels.width * 4, pixels.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

const QPixmap* Internals::pixmap(const Picture& picture) {
    const PixelBuffer* pixels = BackEndAccess::pixels(picture);
    if (!pixels) return nullptr;
    std::unique_ptr<BackEndCache>& cache = BackEndAccess::cache(picture);
    if (!cache) cache = std::make_unique<PicturePixmap>(QPixmap::fromImage(imageOf(*pixels)));
    return &static_cast<PicturePixmap&>(*cache).pixmap;
}

Picture Internals::picture(const QImage& image) { return BackEndAccess::picture(bufferOf(image)); }

QImage Internals::innerImage(const PictureBox& box) { return imageOf(BackEndAccess::innerPixels(box)); }

// Pictures are Qt resources (assets/asset_names.h). The format is the one
// the name gives: read by content, every image plugin would be loaded to
// be asked whether it knows these bytes.
PixelBuffer loadQtPicture(const char* path) {
    const QString name = QString::fromUtf8(path);
    QImageReader reader(name, QFileInfo(name).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return bufferOf(reader.read());
}

}  // namespace tarv::forms
