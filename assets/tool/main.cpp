// tarv-draw-assets OUTDIR [--strip FILE.png]
//
// Draws every picture and icon of the saver and writes them below OUTDIR
// (pictures/ and icons/). The output depends on nothing but this code, so
// running it again gives the same bytes; the files it writes are kept in
// the source tree and built into the program.

#include "asset_catalogue.h"
#include "frame_strip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int usage() {
    std::fputs("usage: tarv-draw-assets OUTDIR [--strip FILE.png]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QString outDir;
    QString stripPath;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--strip") && i + 1 < argc)
            stripPath = QString::fromLocal8Bit(argv[++i]);
        else if (!arg.startsWith(QLatin1Char('-')) && outDir.isEmpty())
            outDir = arg;
        else
            return usage();
    }
    if (outDir.isEmpty()) return usage();

    try {
        for (const tarv::draw::AssetFile& file : tarv::draw::assetCatalogue()) {
            const QString path = QDir(outDir).filePath(file.path);
            if (!writeFile(path, file.encode())) {
                std::fprintf(stderr, "tarv-draw-assets: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        if (!stripPath.isEmpty() && !writeFile(stripPath, tarv::draw::encodeFrameStrip())) {
            std::fprintf(stderr, "tarv-draw-assets: cannot write %s\n", qPrintable(stripPath));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarv-draw-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
