// The upper-casing of passwords against Qt's, with which the Linux build
// once did it: a password typed before must encode alike now.
#include "password/upper_case.h"
#include "platform/text/utf8_text.h"

#include <gtest/gtest.h>
#include <QChar>
#include <QList>
#include <QString>

#include <string>

namespace tarv {
namespace {

TEST(UpperCaseAgainstQt, EveryCodePointAsQtCasesIt) {
    int differences = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const std::u32string upper = upperCaseCodes(encodeUtf8(std::u32string(1, code)));
        const char32_t expected = QChar::toUpper(code);
        if (upper != std::u32string(1, expected) && ++differences <= 10)
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(code) << " gives U+"
                          << static_cast<unsigned>(upper.empty() ? 0 : upper[0]) << ", Qt U+"
                          << static_cast<unsigned>(expected);
    }
    EXPECT_EQ(differences, 0);
}

TEST(UpperCaseAgainstQt, TextThatIsNotUtf8ReadsAsQtReadsIt) {
    const std::string texts[] = {
        "\x80",
        "a\xC3",
        "\xC3(",
        "\xE2\x82",
        "\xE2\x82(",
        "\xF0\x9F\x98",
        "\xC0\xAF",
        "\xE0\x80\xAF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xF5\x80",
        "\xFF\xFE",
        "x\xF0\x9F\x98\x80y",
        "\xE2\x82\xAC\x80",
        std::string("a\0b", 3),
    };
    for (const std::string& text : texts) {
        const QList<uint> qt = QString::fromStdString(text).toUpper().toUcs4();
        const std::u32string ours = upperCaseCodes(text);
        EXPECT_EQ(std::u32string(qt.begin(), qt.end()), ours)
            << QByteArray::fromStdString(text).toHex().toStdString();
    }
}

}  // namespace
}  // namespace tarv
