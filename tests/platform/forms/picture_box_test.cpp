// Picture boxes: their sizes and scales, what they show, and block
// transfers between their device contexts. The runtime's own logic, on
// the headless back end, in every build.
#include "platform/forms/back_end.h"
#include "platform/forms/picture_box.h"
#include "platform/system_calls.h"
#include "tests/support/case_name.h"
#include "tests/support/headless_forms.h"

#include <string>
#include <vector>

namespace tarv {
namespace {

// Pixel values as the images hold them, 0xRRGGBB.
using Rgb = std::uint32_t;
constexpr Rgb blue = 0x0000FF, green = 0x00FF00, red = 0xFF0000;
constexpr Rgb white = 0xFFFFFF, black = 0x000000, grey = 0x808080;
constexpr Rgb teal = 0x336699;                 // the destination box's background
constexpr forms::OleColor tealOle = 0x996633;  // the same, as forms write it

// A 3 × 2 source: blue green red / white black grey.
forms::Picture sourcePicture() {
    forms::PixelBuffer pixels(3, 2);
    const Rgb values[2][3] = {{blue, green, red}, {white, black, grey}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) pixels.row(y)[x] = 0xFF000000u | values[y][x];
    return forms::BackEndAccess::picture(pixels);
}

std::vector<Rgb> colours(const forms::PixelBuffer& pixels) {
    std::vector<Rgb> all;
    for (std::uint32_t pixel : pixels.pixels) all.push_back(pixel & 0xFFFFFF);
    return all;
}

std::vector<Rgb> colours(const forms::PictureBox& box) { return colours(forms::BackEndAccess::innerPixels(box)); }

using PictureBoxTest = test::HeadlessFormTest;

class Boxes : public forms::Form {
public:
    Boxes() {
        for (forms::PictureBox* box : {&source, &destination}) {
            box->setBorderStyle(forms::BorderStyle::None);
            box->setScaleMode(forms::ScaleMode::Pixels);
            box->setAutoRedraw(true);
            box->setVisible(false);
        }
        source.setAutoSize(true);
        source.setPicture(sourcePicture());
        destination.setBackColor(tealOle);
    }
    forms::PictureBox source{*this, {0, 0, 15, 15}, 0};
    forms::PictureBox destination{*this, {0, 0, 4 * 15, 2 * 15}, 1};
};

struct Transfer {
    const char* name;
    std::int32_t x, y, width, height, sx, sy;
    std::uint32_t rop;
    std::vector<Rgb> expected;  // the 4 × 2 destination afterwards, row by row
};

class BlockTransfer : public test::HeadlessFormTest, public ::testing::WithParamInterface<Transfer> {};

TEST_P(BlockTransfer, CombinesThePixelsInsideBothImages) {
    Boxes form;
    const Transfer& t = GetParam();
    EXPECT_NE(
        BitBlt(form.destination.hDC(), t.x, t.y, t.width, t.height, form.source.hDC(), t.sx, t.sy, t.rop), 0);
    EXPECT_EQ(colours(form.destination), t.expected);
    EXPECT_EQ(colours(*forms::BackEndAccess::pixels(form.destination.Image())), t.expected)
        << "the persistent image holds what was drawn";
}

constexpr Rgb T = teal;
INSTANTIATE_TEST_SUITE_P(
    RasterOperations, BlockTransfer,
    ::testing::Values(
        Transfer{"Copy", 0, 0, 3, 2, 0, 0, SRCCOPY, {blue, green, red, T, white, black, grey, T}},
        Transfer{"And", 0, 0, 3, 2, 0, 0, SRCAND, {T & blue, T& green, T& red, T, T, black, T& grey, T}},
        Transfer{
            "Xor", 0, 0, 3, 2, 0, 0, SRCINVERT, {T ^ blue, T ^ green, T ^ red, T, T ^ white, T, T ^ grey, T}},
        Transfer{"PartOnly", 1, 0, 1, 2, 2, 0, SRCCOPY, {T, red, T, T, T, grey, T, T}},
        Transfer{"ClippedAtTheDestinationsRight",
                 2,
                 0,
                 3,
                 2,
                 0,
                 0,
                 SRCCOPY,
                 {T, T, blue, green, T, T, white, black}},
        Transfer{"ClippedAtTheSourcesEdge", 0, 0, 3, 2, 1, 1, SRCCOPY, {black, grey, T, T, T, T, T, T}},
        Transfer{"ClippedAboveAndLeftOfTheDestination",
                 -1,
                 -1,
                 3,
                 2,
                 0,
                 0,
                 SRCCOPY,
                 {black, grey, T, T, T, T, T, T}},
        Transfer{"EntirelyOutside", 4, 0, 3, 2, 0, 0, SRCCOPY, {T, T, T, T, T, T, T, T}},
        Transfer{"NothingToCopy", 0, 0, 0, 2, 0, 0, SRCCOPY, {T, T, T, T, T, T, T, T}}),
    test::caseName);

TEST_F(PictureBoxTest, BlockTransferFailsWithoutEffectForUnknownContextsAndBrushOperations) {
    Boxes form;
    const HDC unknown = 12345;
    const std::uint32_t patternCopy = 0x00F00021;
    EXPECT_EQ(BitBlt(unknown, 0, 0, 3, 2, form.source.hDC(), 0, 0, SRCCOPY), 0);
    EXPECT_EQ(BitBlt(form.destination.hDC(), 0, 0, 3, 2, unknown, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(BitBlt(form.destination.hDC(), 0, 0, 3, 2, form.source.hDC(), 0, 0, patternCopy), 0);
    EXPECT_EQ(colours(form.destination), std::vector<Rgb>(8, teal));
}

TEST_F(PictureBoxTest, BlockTransferWithinOneImageReadsTheSourceBeforeWriting) {
    Boxes form;
    const HDC dc = form.source.hDC();
    EXPECT_NE(BitBlt(dc, 1, 0, 2, 2, dc, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(colours(form.source), (std::vector<Rgb>{blue, blue, green, white, white, black}));
}

struct BoxSize {
    const char* name;
    forms::BorderStyle border;
    forms::ScaleMode scale;
    float scaleWidth, scaleHeight;  // of a box that sized itself to a 3 × 2 picture
    double width, height;           // twips
};

class PictureBoxSize : public test::HeadlessFormTest, public ::testing::WithParamInterface<BoxSize> {};

TEST_P(PictureBoxSize, SizesItselfToItsPictureAndMeasuresItsInnerArea) {
    forms::Form form;
    forms::PictureBox box{form, {0, 0, 1000, 1000}, 0};
    box.setBorderStyle(GetParam().border);
    box.setScaleMode(GetParam().scale);
    box.setAutoSize(true);
    box.setPicture(sourcePicture());
    EXPECT_EQ(box.Width(), GetParam().width);
    EXPECT_EQ(box.Height(), GetParam().height);
    EXPECT_EQ(box.ScaleWidth(), GetParam().scaleWidth);
    EXPECT_EQ(box.ScaleHeight(), GetParam().scaleHeight);
}

INSTANTIATE_TEST_SUITE_P(BordersAndScales, PictureBoxSize,
                         ::testing::Values(BoxSize{"NoBorderPixels", forms::BorderStyle::None,
                                                   forms::ScaleMode::Pixels, 3, 2, 45, 30},
                                           BoxSize{"NoBorderTwips", forms::BorderStyle::None,
                                                   forms::ScaleMode::Twips, 45, 30, 45, 30},
                                           BoxSize{"SingleBorderPixels", forms::BorderStyle::FixedSingle,
                                                   forms::ScaleMode::Pixels, 3, 2, 75, 60},
                                           BoxSize{"SingleBorderTwips", forms::BorderStyle::FixedSingle,
                                                   forms::ScaleMode::Twips, 45, 30, 75, 60}),
                         test::caseName);

TEST_F(PictureBoxTest, PictureBoxShowsItsPictureAtTheTopLeftAndItsBackgroundElsewhere) {
    forms::Form form;
    forms::PictureBox box{form, {0, 0, 6 * 15, 4 * 15}, 0};
    box.setBackColor(tealOle);
    box.setPicture(sourcePicture());
    // A 6 × 4 box with a one-pixel border: 4 × 2 inside.
    EXPECT_EQ(colours(box), (std::vector<Rgb>{blue, green, red, T, white, black, grey, T}));
}

struct Resize {
    const char* name;
    bool persistent;
    std::vector<Rgb> expected;  // the 4 × 2 box after drawing into it and growing to 5 × 2
};

class PictureBoxResize : public test::HeadlessFormTest, public ::testing::WithParamInterface<Resize> {};

TEST_P(PictureBoxResize, KeepsDrawingOnlyWhenPersistent) {
    Boxes form;
    form.destination.setAutoRedraw(GetParam().persistent);
    BitBlt(form.destination.hDC(), 0, 0, 1, 1, form.source.hDC(), 0, 0, SRCCOPY);
    form.destination.Move(0, 0, 5 * 15, 2 * 15);
    EXPECT_EQ(colours(form.destination), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PersistentDrawing, PictureBoxResize,
                         ::testing::Values(Resize{"On", true, {blue, T, T, T, T, T, T, T, T, T}},
                                           Resize{"Off", false, std::vector<Rgb>(10, teal)}),
                         test::caseName);

}  // namespace
}  // namespace tarv
