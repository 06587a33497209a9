// A text box takes pastes unless told not to; then no key that pastes
// brings in the clipboard's text.
#include "platform/forms/form.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/text_box.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarv {
namespace {

class OneBox : public forms::Form {
public:
    OneBox() { setClientArea(0, 0, 4080, 1995); }
    forms::TextBox Text1{*this, {1395, 1005, 1335, 315}, 0};
};

struct PasteKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class TextBoxPaste : public test::FormTest, public ::testing::WithParamInterface<PasteKey> {
protected:
    std::string afterPaste(bool takesPastes) {
        OneBox form;
        form.Text1.setTakesPastes(takesPastes);
        form.Show();
        form.Text1.setText("r");
        QGuiApplication::clipboard()->setText("curi");
        QKeyEvent press(QEvent::KeyPress, GetParam().key, GetParam().modifiers);
        QCoreApplication::sendEvent(forms::Internals::widget(form.Text1), &press);
        return form.Text1.Text();
    }
};

TEST_P(TextBoxPaste, BringsTheClipboardsTextOnlyIntoABoxThatTakesPastes) {
    EXPECT_EQ(afterPaste(true), "rcuri");
    EXPECT_EQ(afterPaste(false), "r");
}

INSTANTIATE_TEST_SUITE_P(Keys, TextBoxPaste,
                         ::testing::Values(PasteKey{"ControlV", Qt::Key_V, Qt::ControlModifier},
                                           PasteKey{"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier}),
                         test::caseName);

}  // namespace
}  // namespace tarv
