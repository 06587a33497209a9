// When a form's paint handler runs: only when the form's own surface must
// be redrawn, never because one of its controls repainted itself.
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"
#include "tests/support/qt_events.h"

#include <QCoreApplication>
#include <QWidget>
#include <functional>

namespace tarv {
namespace {

class PaintCounter : public forms::Form {
public:
    PaintCounter() {
        setBorderStyle(forms::BorderStyle::FixedDialog);
        setClientArea(0, 0, 4080, 1995);
    }
    void Form_Paint() override { ++paints; }

    forms::TextBox Text1{*this, {1395, 1005, 1335, 315}, false};
    forms::CommandButton Command1{*this, {1575, 1530, 975, 405}, true};
    forms::Label Label1{*this, {240, 1035, 975, 255}};
    int paints = 0;
};

struct PaintCause {
    const char* name;
    std::function<void(PaintCounter&)> cause;  // on a form shown and painted once, except the first row
    bool handlerRuns;
};

class FormPaint : public test::FormTest, public ::testing::WithParamInterface<PaintCause> {};

TEST_P(FormPaint, RunsTheHandlerOnlyForTheFormsOwnSurface) {
    PaintCounter form;
    const bool firstShowing = GetParam().cause == nullptr;
    if (!firstShowing) {
        form.Show();
        test::settle();
        ASSERT_EQ(form.paints, 1) << "the first showing paints the form once";
        form.paints = 0;
        GetParam().cause(form);
    } else {
        form.Show();
    }
    test::settle();
    if (GetParam().handlerRuns)
        EXPECT_GE(form.paints, 1);
    else
        EXPECT_EQ(form.paints, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FormPaint,
    ::testing::Values(
        PaintCause{"FirstShowing", nullptr, true},
        PaintCause{"ExposureByAnotherWindow", [](PaintCounter& f) { test::exposePartOf(f); }, true},
        PaintCause{"Resize", [](PaintCounter& f) { f.Move(f.Left(), f.Top(), 5000, 2500); }, true},
        PaintCause{"ShownAgainAfterHiding",
                   [](PaintCounter& f) {
                       forms::Internals::widget(f)->hide();
                       test::settle();
                       f.Show();
                   },
                   1},
        PaintCause{"TextBoxRepaints", [](PaintCounter& f) { forms::Internals::widget(f.Text1)->repaint(); },
                   false},
        PaintCause{"TypingInTheTextBox", [](PaintCounter& f) { f.Text1.setText("abc"); }, false},
        PaintCause{"FocusMovesToAButton", [](PaintCounter& f) { f.Command1.SetFocus(); }, false},
        PaintCause{"ButtonRepaints", [](PaintCounter& f) { forms::Internals::widget(f.Command1)->update(); },
                   false},
        PaintCause{"LabelChangesItsCaption", [](PaintCounter& f) { f.Label1.setCaption("other"); }, false},
        PaintCause{"LabelMoves", [](PaintCounter& f) { f.Label1.Move(300, 1100); }, false}),
    test::caseName);

}  // namespace
}  // namespace tarv
