// Alt+F4 asks a form with a control menu to close, as its close box does;
// on a form without one it is a key like any other.
#include "platform/forms/form.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/text_box.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarv {
namespace {

class KeyForm : public forms::Form {
public:
    explicit KeyForm(forms::BorderStyle border) {
        setBorderStyle(border);
        setClientArea(0, 0, 4080, 1995);
    }
    void Form_QueryUnload(std::int16_t&, std::int16_t unloadMode) override {
        closeRequests.push_back(unloadMode);
    }
    void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift) override {
        keysDown.push_back({keyCode, shift});
    }

    forms::TextBox Text1{*this, {1395, 1005, 1335, 315}, 0};
    std::vector<std::int16_t> closeRequests;
    std::vector<std::pair<std::int16_t, std::int16_t>> keysDown;
};

struct CloseKeyCase {
    const char* name;
    forms::BorderStyle border;
    Qt::KeyboardModifiers modifiers;
    bool closes;  // else the form's key handler receives F4
};

void PrintTo(const CloseKeyCase& c, std::ostream* os) { *os << c.name; }

class CloseKey : public test::FormTest, public ::testing::WithParamInterface<CloseKeyCase> {};

constexpr std::int16_t vbKeyF4 = 0x73;

TEST_P(CloseKey, ClosesAFormWithAControlMenuFromItsFocusedControl) {
    const CloseKeyCase& c = GetParam();
    KeyForm form(c.border);
    form.Show();
    // Sent where the keyboard focus is: to the text box, which passes on
    // keys it does not use.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, c.modifiers);
    QCoreApplication::sendEvent(forms::Internals::widget(form.Text1), &press);

    if (c.closes) {
        EXPECT_EQ(form.closeRequests, std::vector<std::int16_t>{forms::vbFormControlMenu});
        EXPECT_TRUE(form.keysDown.empty());
        EXPECT_FALSE(form.IsLoaded());
    } else {
        EXPECT_TRUE(form.closeRequests.empty());
        ASSERT_EQ(form.keysDown.size(), 1u);
        EXPECT_EQ(form.keysDown[0].first, vbKeyF4);
        EXPECT_TRUE(form.IsLoaded());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseKey,
    ::testing::Values(CloseKeyCase{"AltOnADialog", forms::BorderStyle::FixedDialog, Qt::AltModifier, true},
                      CloseKeyCase{"AltOnASizableForm", forms::BorderStyle::Sizable, Qt::AltModifier, true},
                      CloseKeyCase{"AltOnABorderlessForm", forms::BorderStyle::None, Qt::AltModifier, false},
                      CloseKeyCase{"AloneOnADialog", forms::BorderStyle::FixedDialog, Qt::NoModifier, false},
                      CloseKeyCase{"CtrlAltOnADialog", forms::BorderStyle::FixedDialog,
                                   Qt::AltModifier | Qt::ControlModifier, false}),
    test::caseName);

}  // namespace
}  // namespace tarv
