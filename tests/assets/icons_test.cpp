// Each icon file holds one 32 x 32 image with 16 colours and its mask.

#include "asset_paths.h"
#include "dib_reader.h"

#include <gtest/gtest.h>

#include <set>

namespace tarv::test {
namespace {

// An icon file and whether its background is see-through.
struct IconFileAndBackground {
    const char* file;
    bool seeThroughBackground;
};

constexpr IconFileAndBackground icons[] = {{"flyer.ico", false}, {"keys.ico", true}, {"dots.ico", true}};

// Names the case by its file in test listings.
void PrintTo(const IconFileAndBackground& iconFile, std::ostream* out) { *out << iconFile.file; }

class IconFile : public testing::TestWithParam<IconFileAndBackground> {};

TEST_P(IconFile, OneImageOf32By32With16ColoursAndAMask) {
    const IcoFile f = readIco(icon(GetParam().file));
    EXPECT_EQ(f.reserved, 0);
    EXPECT_EQ(f.type, 1);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(f.entryWidth, 32);
    EXPECT_EQ(f.entryHeight, 32);
    EXPECT_EQ(f.entryColours, 16);
    EXPECT_EQ(f.entryBits, 4);
    EXPECT_EQ(f.entryOffset, 6u + 16u);
    EXPECT_EQ(f.entryOffset + f.entryBytes, f.fileBytes);
    EXPECT_EQ(f.info.size, 40u);
    EXPECT_EQ(f.info.width, 32);
    EXPECT_EQ(f.info.height, 64);  // colour rows and mask rows
    EXPECT_EQ(f.info.bitsPerPixel, 4);
    EXPECT_EQ(f.info.compression, 0u);
    EXPECT_EQ(f.pixels.palette.size(), 16u);
    // Header, palette, 4-bit colour rows, 1-bit mask rows; nothing else.
    EXPECT_EQ(f.entryBytes, 40u + 16u * 4u + 32u * 16u + 32u * 4u);
}

TEST_P(IconFile, TransparentWhereTheBackgroundShowsThrough) {
    const IcoFile f = readIco(icon(GetParam().file));
    int clear = 0;
    std::set<Rgb> opaqueColours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (f.clear(x, y)) {
                ++clear;
                // Black under the mask leaves the screen unchanged.
                EXPECT_EQ(f.pixels.at(x, y), (Rgb{0, 0, 0})) << x << "," << y;
            } else {
                opaqueColours.insert(f.pixels.at(x, y));
            }
        }
    }
    if (GetParam().seeThroughBackground) {
        EXPECT_TRUE(f.clear(0, 0));
        EXPECT_TRUE(f.clear(31, 0));
        EXPECT_GT(clear, 200);
        EXPECT_GE(opaqueColours.size(), 3u);
    } else {
        EXPECT_EQ(clear, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Icons, IconFile, testing::ValuesIn(icons),
                         [](const testing::TestParamInfo<IconFileAndBackground>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(DotsIcon, ShowsAllSixColours) {
    const IcoFile f = readIco(icon("dots.ico"));
    std::set<Rgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!f.clear(x, y)) colours.insert(f.pixels.at(x, y));
        }
    }
    const Rgb wanted[] = {{255, 0, 0},   {0, 0, 255},     {0, 255, 0},
                          {255, 255, 0}, {128, 128, 128}, {255, 0, 255}};
    for (const Rgb& c : wanted)
        EXPECT_TRUE(colours.count(c)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

}  // namespace
}  // namespace tarv::test
