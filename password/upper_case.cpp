#include "password/upper_case.h"

#include <QChar>
#include <QList>
#include <QString>

namespace tarv {

std::string UCase(const std::string& text) {
    QList<uint> codes = QString::fromStdString(text).toUcs4();
    for (uint& code : codes) code = QChar::toUpper(code);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size())
        .toStdString();
}

}  // namespace tarv
