// Input that reaches a form while its close gate still runs (the gate's
// modal dialog has just closed, the gate has not returned yet) is handled
// once the gate has returned, not lost: a key pressed as the unlock dialog
// closes asks the saver's gate again.
#include "platform/forms/form.h"
#include "platform/forms/qt/internals.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_system.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tarv {
namespace {

// A modal dialog that closes itself once it is open; `closing` runs as it
// unloads, while the form below is still in its gate.
class ClosingDialog : public forms::Form {
public:
    explicit ClosingDialog(std::function<void()> closing) : closing_(std::move(closing)) {}
    void Form_Load() override {
        QTimer::singleShot(0, [this] { Unload(); });
    }
    void Form_Unload(std::int16_t&) override { closing_(); }

private:
    std::function<void()> closing_;
};

// A form whose close gate shows the dialog and stays: any input asks it.
class GatedForm : public forms::Form {
public:
    void Form_QueryUnload(std::int16_t& cancel, std::int16_t) override {
        ++gates;
        if (gates == 1) {
            ClosingDialog dialog([this] { inputDuringTheGate(forms::Internals::widget(*this)); });
            dialog.ShowModal();
        }
        cancel = -1;
    }
    void Form_KeyDown(std::int16_t&, std::int16_t) override { Unload(); }
    void Form_MouseDown(std::int16_t, std::int16_t, float, float) override { Unload(); }
    void Form_MouseMove(std::int16_t, std::int16_t, float, float) override { Unload(); }

    std::function<void(QWidget*)> inputDuringTheGate;
    int gates = 0;
};

struct InputCase {
    const char* name;
    std::function<void(QWidget*)> send;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class CloseGateInput : public test::FormTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(CloseGateInput, ThatCameWhileTheGateRanAsksItAgainOnceItHasReturned) {
    GatedForm form;
    form.inputDuringTheGate = GetParam().send;
    form.Show();
    EXPECT_FALSE(form.Unload());
    ASSERT_EQ(form.gates, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.gates, 2);
    EXPECT_TRUE(form.IsLoaded());
}

void sendMouse(QWidget* window, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(20, 20);
    QMouseEvent event(type, at, window->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CloseGateInput,
    ::testing::Values(
        InputCase{"Key",
                  [](QWidget* window) {
                      QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
                      QCoreApplication::sendEvent(window, &press);
                  }},
        InputCase{"Click",
                  [](QWidget* window) { sendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton); }},
        InputCase{"Move", [](QWidget* window) { sendMouse(window, QEvent::MouseMove, Qt::NoButton); }}),
    test::caseName);

}  // namespace
}  // namespace tarv
