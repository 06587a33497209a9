// The committed pictures keep the exact file layout the forms are built
// on: uncompressed, full colour table, bottom-up rows padded to 4 bytes.

#include "asset_paths.h"
#include "dib_reader.h"

#include <gtest/gtest.h>

namespace tarv::test {
namespace {

struct PictureLayout {
    const char* file;
    int width;
    int height;
    int bitsPerPixel;
};

constexpr PictureLayout pictures[] = {
    {"frame0.bmp", 85, 78, 8},       {"frame1.bmp", 85, 78, 8},    {"frame2.bmp", 85, 78, 8},
    {"frame3.bmp", 85, 78, 8},       {"frame4.bmp", 85, 78, 8},    {"frame5.bmp", 85, 78, 8},
    {"frame6.bmp", 85, 78, 8},       {"frame7.bmp", 85, 78, 8},    {"night_scene.bmp", 358, 199, 8},
    {"water_strip.bmp", 452, 34, 8}, {"monitor.bmp", 189, 174, 4}, {"monitor_mask.bmp", 189, 174, 1},
    {"small_scene.bmp", 108, 88, 8},
};

// Names the case by its file in test listings.
void PrintTo(const PictureLayout& layout, std::ostream* out) { *out << layout.file; }

class BitmapLayout : public testing::TestWithParam<PictureLayout> {};

TEST_P(BitmapLayout, HeadersSizeAndPaddingMatchTheDepth) {
    const PictureLayout& layout = GetParam();
    const BmpFile f = readBmp(picture(layout.file));
    const std::size_t colours = std::size_t(1) << layout.bitsPerPixel;
    const std::size_t stride = dibStride(layout.width, layout.bitsPerPixel);

    EXPECT_EQ(std::string(f.magic, 2), "BM");
    EXPECT_EQ(f.sizeField, f.fileBytes);
    EXPECT_EQ(f.pixelOffset, 14 + 40 + 4 * colours);
    EXPECT_EQ(f.info.size, 40u);
    EXPECT_EQ(f.info.width, layout.width);
    EXPECT_EQ(f.info.height, layout.height);  // positive: stored bottom-up
    EXPECT_EQ(f.info.planes, 1);
    EXPECT_EQ(f.info.bitsPerPixel, layout.bitsPerPixel);
    EXPECT_EQ(f.info.compression, 0u);
    EXPECT_TRUE(f.info.coloursUsed == 0 || f.info.coloursUsed == colours) << f.info.coloursUsed;
    EXPECT_TRUE(f.info.imageBytes == 0 || f.info.imageBytes == stride * std::size_t(layout.height));
    EXPECT_EQ(f.fileBytes, f.pixelOffset + stride * std::size_t(layout.height));

    // The bits after the last pixel of each row are zero.
    const std::vector<std::uint8_t> bytes = readBytes(picture(layout.file));
    const std::size_t used = std::size_t(layout.width) * std::size_t(layout.bitsPerPixel);
    for (int row = 0; row < layout.height; ++row) {
        const std::size_t start = f.pixelOffset + stride * std::size_t(row);
        for (std::size_t bit = used; bit < stride * 8; ++bit)
            ASSERT_EQ((bytes[start + bit / 8] >> (7 - bit % 8)) & 1, 0) << "row " << row << " bit " << bit;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BitmapLayout, testing::ValuesIn(pictures),
                         [](const testing::TestParamInfo<PictureLayout>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace tarv::test
