// A form's Left, Top, Width and Height are its outer rectangle, the window
// manager's frame included; its client area is what its definition gives.
#include "platform/forms/form.h"
#include "platform/forms/qt/internals.h"
#include "shared/form_utils.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"

#include <QCoreApplication>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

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
    QRect client() const { return forms::Internals::widget(*this)->geometry(); }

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

// A form whose load handler places it as the program's dialogs do, given
// its border, its definition's client size and the handler.
class PlacedDialog : public forms::Form {
public:
    PlacedDialog(forms::BorderStyle border, double width, double height,
                 const std::function<void(forms::Form&)>& place)
        : place_(place) {
        setBorderStyle(border);
        setClientArea(0, 0, width, height);
    }
    void Form_Load() override {
        widthAtLoad = Width();
        place_(*this);
    }
    QRect client() const { return forms::Internals::widget(*this)->geometry(); }

    double widthAtLoad = 0;

private:
    std::function<void(forms::Form&)> place_;
};

constexpr RECT ownerRect{100, 100, 500, 500};  // pixels, centred off the screen's centre
constexpr HWND ownerWindow = 4711;

struct LateFrame {
    const char* name;
    forms::BorderStyle border;
    double clientWidth, clientHeight;  // the definition's, in twips
    void (*place)(forms::Form&);
    forms::TwipsRect outer;  // once the frame is known
    QRect client;            // in pixels, inside the frame
    bool asIfKnownAtLoad;    // as the form would be with the frame told before it maps
};

class AFrameLearntLate : public test::FormTest, public ::testing::WithParamInterface<LateFrame> {
protected:
    // Shows the row's dialog with the frame told before it maps or only
    // once it is up, and returns it settled.
    std::unique_ptr<PlacedDialog> shown(bool beforeMapping) {
        fake.frameExtents = titleBarFrame;
        fake.frameExtentsBeforeMapping = beforeMapping;
        fake.windowRects[ownerWindow] = ownerRect;
        const LateFrame& c = GetParam();
        auto dialog = std::make_unique<PlacedDialog>(c.border, c.clientWidth, c.clientHeight, c.place);
        dialog->Show();
        test::settle();
        return dialog;
    }
};

void expectPlaced(const PlacedDialog& dialog, const LateFrame& c) {
    EXPECT_EQ(dialog.Left(), c.outer.left);
    EXPECT_EQ(dialog.Top(), c.outer.top);
    EXPECT_EQ(dialog.Width(), c.outer.width);
    EXPECT_EQ(dialog.Height(), c.outer.height);
    EXPECT_EQ(dialog.client(), c.client);
}

// The correction after mapping gives what the handlers asked for.
TEST_P(AFrameLearntLate, PlacesTheFormAsItsHandlersAsked) {
    const LateFrame& c = GetParam();
    const auto late = shown(false);
    EXPECT_EQ(late->widthAtLoad, c.clientWidth) << "no frame was known at load";
    expectPlaced(*late, c);
    if (!c.asIfKnownAtLoad) return;
    late->Unload();
    expectPlaced(*shown(true), c);
}

// How the program's dialogs place themselves when they load.
void centre(forms::Form& form) { CenterForm(form); }
void heightThenCentre(forms::Form& form) {
    form.setHeight(5220);
    CenterForm(form);
}
void outerRectangle(forms::Form& form) { form.Move(1500, 1500, 4500, 3000); }
void corner(forms::Form& form) { form.Move(1500, 1500); }
void overOwner(forms::Form& form) {
    form.Move(100 * 15 + (400 * 15 - form.Width()) / 2, (100 + 60) * 15);
    form.setOwner(ownerWindow);
}

constexpr auto fixedDialog = forms::BorderStyle::FixedDialog;
constexpr auto sizable = forms::BorderStyle::Sizable;

// The unlock dialog centres itself; the about dialog sets its height and
// places its controls by its outer width; the change-password dialog is
// centred over its owner's window, 60 pixels below its top edge.
INSTANTIATE_TEST_SUITE_P(
    Handlers, AFrameLearntLate,
    ::testing::Values(
        LateFrame{
            "Centred", fixedDialog, 4080, 1995, centre, {3900, 3300, 4200, 2400}, {264, 243, 272, 133}, true},
        LateFrame{"OuterHeightSet",
                  sizable,
                  3645,
                  4170,
                  heightThenCentre,
                  {4177.5, 1890, 3645, 5220},
                  {283, 149, 235, 321},
                  false},
        LateFrame{"OuterRectangleSet",
                  sizable,
                  4080,
                  1995,
                  outerRectangle,
                  {1500, 1500, 4500, 3000},
                  {104, 123, 292, 173},
                  true},
        LateFrame{"PlacedByItsCorner",
                  sizable,
                  4080,
                  1995,
                  corner,
                  {1500, 1500, 4200, 2400},
                  {104, 123, 272, 133},
                  true},
        LateFrame{"OverItsOwner",
                  sizable,
                  3450,
                  2220,
                  overOwner,
                  {2715, 2400, 3570, 2625},
                  {185, 183, 230, 148},
                  true}),
    test::caseName);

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
