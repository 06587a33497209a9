#include "platform/forms/qt/qt_font.h"

#include <QString>

namespace tarv::forms {

namespace {

// Faces that forms name but a Linux desktop lacks. Most resolve through
// fontconfig's metric aliases ("Arial" to Liberation Sans, "Bookman Old
// Style" to URW Bookman). "Wide Latin", a very wide heavy serif, has no
// free counterpart: C059 Bold (a Century Schoolbook) stretched to about
// 190 % comes closest to its colour and gives a caption the width that
// the face would.
struct Substitute {
    const char* name;
    const char* family;
    int weight;
    int stretch;
};

constexpr Substitute substitutes[] = {
    {"Wide Latin", "C059", 700, 190},
    {"MS Sans Serif", "Liberation Sans", 0, 0},
};

}  // namespace

QFont toQFont(const Font& font) {
    QFont result(QString::fromStdString(font.name));
    result.setPointSizeF(font.size);
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    result.setItalic(font.italic);
    for (const Substitute& s : substitutes) {
        if (font.name != s.name) continue;
        result.setFamily(QString::fromLatin1(s.family));
        if (s.weight) result.setWeight(static_cast<QFont::Weight>(s.weight));
        if (s.stretch) result.setStretch(s.stretch);
    }
    return result;
}

}  // namespace tarv::forms
