#include "platform/store/config_dir.h"

#include <QStandardPaths>

namespace tarv {

std::filesystem::path userConfigDir() {
    // Qt applies the XDG rules (unset or relative variable -> ~/.config).
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(dir.toStdString());
}

}  // namespace tarv
