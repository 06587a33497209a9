#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace tarv::draw {

// Every file the tool writes, by its path below the output folder.
struct AssetFile {
    QString path;
    std::function<QByteArray()> encode;
};

std::vector<AssetFile> assetCatalogue();

}  // namespace tarv::draw
