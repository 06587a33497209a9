#include "asset_catalogue.h"

#include "bmp_writer.h"
#include "flyer_frames.h"
#include "flyer_shape.h"
#include "ico_writer.h"
#include "icons.h"
#include "monitor.h"
#include "night_scene.h"
#include "png_bytes.h"
#include "small_scene.h"

namespace tarv::draw {

namespace {

AssetFile bitmap(const QString& name, IndexedImage (*draw)(), int bitsPerPixel) {
    return {QStringLiteral("pictures/") + name, [=] { return encodeBmp(draw(), bitsPerPixel); }};
}

AssetFile icon(const QString& name, IconPicture (*draw)()) {
    return {QStringLiteral("icons/") + name, [=] {
                const IconPicture picture = draw();
                return encodeIco(picture.image, picture.transparent);
            }};
}

}  // namespace

std::vector<AssetFile> assetCatalogue() {
    std::vector<AssetFile> files;
    for (int k = 0; k < framesInBeat; ++k)
        files.push_back({QStringLiteral("pictures/frame%1.bmp").arg(k),
                         [k] { return encodeBmp(flyerFrameBitmap(k), 8); }});
    files.push_back(bitmap(QStringLiteral("night_scene.bmp"), nightSceneBitmap, 8));
    files.push_back(bitmap(QStringLiteral("water_strip.bmp"), waterStripBitmap, 8));
    files.push_back(bitmap(QStringLiteral("monitor.bmp"), monitorBitmap, 4));
    files.push_back(bitmap(QStringLiteral("monitor_mask.bmp"), monitorMaskBitmap, 1));
    files.push_back(bitmap(QStringLiteral("small_scene.bmp"), smallSceneBitmap, 8));
    files.push_back(icon(QStringLiteral("flyer.ico"), perchedFlyerIcon));
    files.push_back(icon(QStringLiteral("keys.ico"), keysIcon));
    files.push_back(icon(QStringLiteral("dots.ico"), dotsIcon));
    // The desktop shell's picture of the program: its own icon, drawn at
    // 32 pixels and also in the other sizes desktops ask for: smoothed
    // below it, whole pixels repeated above it, as pixel art is enlarged.
    files.push_back(
        {QStringLiteral("icons/tarv.png"), [] { return encodePng(iconImage(perchedFlyerIcon())); }});
    for (const int size : desktopIconSizes) {
        files.push_back({QStringLiteral("icons/tarv-%1.png").arg(size), [size] {
                             const QImage icon = iconImage(perchedFlyerIcon());
                             return encodePng(icon.scaled(size, size, Qt::IgnoreAspectRatio,
                                                          size < icon.width() ? Qt::SmoothTransformation
                                                                              : Qt::FastTransformation));
                         }});
    }
    return files;
}

}  // namespace tarv::draw
