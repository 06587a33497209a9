// A form's Left, Top, Width and Height are its outer rectangle, the window
// manager's frame included; its client area is what its definition gives.
#include "app/form_utils.h"
#include "platform/forms/form.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"

#include <QCoreApplication>
#include <QRect>
#include <QWidget>

namespace tarv {
namespace {

constexpr FrameExtents titleBarFrame{4, 4, 23, 4};  // 60 twips at the sides and the bottom

// A dialog with the unlock dialog's client area that centres itself when
// it loads, and notes the outer size its load handler saw.
class CentredDialog : public forms::Form {
public:
    explicit CentredDialog(forms::BorderStyle border = forms::BorderStyle::FixedDialog) {
        setBorderStyle(border);
        setClientArea(0, 0, 4080, 1995);
    }
    void Form_Load() override {
        widthAtLoad = Width();
        heightAtLoad = Height();
        CenterForm(*this);
    }
    // The window's client rectangle on the screen, in pixels.
    QRect client() const { return widget()->geometry(); }

    double widthAtLoad = 0, heightAtLoad = 0;
};

using FormOuterSize = test::FormTest;

TEST_F(FormOuterSize, WithoutAWindowManagerTheOuterSizeIsTheClientSize) {
    CentredDialog dialog;
    dialog.Show();
    test::settle();
    EXPECT_EQ(dialog.Width(), 4080);
    EXPECT_EQ(dialog.Height(), 1995);
    EXPECT_EQ(dialog.client(), QRect(264, 234, 272, 133));  // 3960 ÷ 15, 3502.5 ÷ 15 rounded
}

TEST_F(FormOuterSize, TheFrameIsKnownBeforeTheLoadHandlerRuns) {
    fake.frameExtents = titleBarFrame;
    CentredDialog dialog;
    dialog.Show();
    test::settle();
    EXPECT_EQ(dialog.widthAtLoad, 4080 + 8 * 15);
    EXPECT_EQ(dialog.heightAtLoad, 1995 + 27 * 15);
    EXPECT_EQ(dialog.Left(), 3900);
    EXPECT_EQ(dialog.Top(), 3300);
    // The frame's corner at (260, 220); the client inside it keeps the
    // definition's size.
    EXPECT_EQ(dialog.client(), QRect(264, 243, 272, 133));
    EXPECT_EQ(fake.frameExtentsRequests.size(), 1u);
}

TEST_F(FormOuterSize, AFrameToldOnlyAfterMappingPlacesTheFormOnceMoreKeepingItsClientSize) {
    fake.frameExtents = titleBarFrame;
    fake.frameExtentsBeforeMapping = false;
    CentredDialog dialog;
    dialog.Show();
    EXPECT_EQ(dialog.widthAtLoad, 4080) << "no frame was known at load";
    test::settle();
    EXPECT_EQ(dialog.Left(), 3960);
    EXPECT_EQ(dialog.Top(), 3502.5);
    EXPECT_EQ(dialog.Width(), 4200);
    EXPECT_EQ(dialog.Height(), 2400);
    EXPECT_EQ(dialog.client(), QRect(268, 257, 272, 133));
}

struct Placement {
    const char* name;
    double left, top, width, height;  // given to Move; a width of 0 keeps the size
    QRect client;                     // in pixels
};

class MovingAFramedForm : public test::FormTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(MovingAFramedForm, KeepsTheFrameAroundTheClientArea) {
    fake.frameExtents = titleBarFrame;
    CentredDialog dialog(forms::BorderStyle::Sizable);
    dialog.Show();
    test::settle();
    const Placement& p = GetParam();
    if (p.width == 0)
        dialog.Move(p.left, p.top);
    else
        dialog.Move(p.left, p.top, p.width, p.height);
    test::settle();
    EXPECT_EQ(dialog.Left(), p.left);
    EXPECT_EQ(dialog.Top(), p.top);
    EXPECT_EQ(dialog.Width(), p.width == 0 ? 4200 : p.width);
    EXPECT_EQ(dialog.Height(), p.height == 0 ? 2400 : p.height);
    EXPECT_EQ(dialog.client(), p.client);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovingAFramedForm,
    ::testing::Values(Placement{"PlaceOnly", 1500, 1500, 0, 0, QRect(104, 123, 272, 133)},
                      Placement{"PlaceAndOuterSize", 1500, 1500, 4500, 3000, QRect(104, 123, 292, 173)},
                      Placement{"HalfTwipsRoundToTheNearestPixel", 1507.5, 1492.5, 0, 0,
                                QRect(105, 123, 272, 133)}),
    test::caseName);

TEST_F(FormOuterSize, ABorderlessFormHasNoFrameToAskFor) {
    fake.frameExtents = titleBarFrame;
    CentredDialog form(forms::BorderStyle::None);
    form.Show();
    test::settle();
    EXPECT_TRUE(fake.frameExtentsRequests.empty());
    EXPECT_EQ(form.Width(), 4080);
    EXPECT_EQ(form.client(), QRect(264, 234, 272, 133));
}

}  // namespace
}  // namespace tarv
