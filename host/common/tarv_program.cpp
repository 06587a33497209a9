/*
 * Locates the tarv executable, first in this program's own folder and then on PATH, and words the
 * message for when neither has it.
 */
#include "host/common/tarv_program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarv::host {

QString findTarvProgram() {
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/tarv"));
    // A folder named tarv, or a file without execute permission, is passed over for PATH.
    if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("tarv"));
}

QString tarvNotFoundText() {
    return QCoreApplication::translate("tarv::host",
                                       "tarv cannot be found: it is neither beside %1 nor on PATH.")
        .arg(QCoreApplication::applicationFilePath());
}

}  // namespace tarv::host
