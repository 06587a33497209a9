#include "platform/forms/form.h"
#include "platform/forms/own_windows.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/qt/qt_colour.h"
#include "platform/forms/qt/qt_control.h"
#include "platform/forms/qt/window_hooks.h"
#include "platform/forms/window_system_port.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace tarv::forms {

PixelBuffer loadQtPicture(const char* path);

namespace {

class QtTimer final : public NativeTimer {
public:
    explicit QtTimer(std::function<void()> tick) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

class QtFormsBackEnd final : public FormsBackEnd {
public:
    std::unique_ptr<NativeForm> makeForm(Form& form) override { return std::make_unique<QtForm>(form); }
    std::unique_ptr<NativeTextBox> makeTextBox(TextBox& box) override { return makeQtTextBox(box); }
    std::unique_ptr<NativeButton> makeButton(CommandButton& button, std::function<void()> clicked) override {
        return makeQtButton(button, std::move(clicked));
    }
    std::unique_ptr<NativePictureBox> makePictureBox(PictureBox& box) override { return makeQtPictureBox(box); }
    std::unique_ptr<NativeTimer> makeTimer(std::function<void()> tick) override {
        return std::make_unique<QtTimer>(std::move(tick));
    }
    PixelBuffer loadPicture(const char* name) override { return loadQtPicture(name); }
    std::uint32_t systemColour(int index) override {
        return toQColor(forms::systemColour(static_cast<std::uint8_t>(index))).rgb() & 0xFFFFFFu;
    }
    PixelRect screenRect() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? toPixelRect(screen->geometry()) : PixelRect{};
    }
};

}  // namespace

void useQtForms() {
    static QtFormsBackEnd backEnd;
    installFormsBackEnd(&backEnd);
}

QtWindowHooks* qtWindowHooks() { return dynamic_cast<QtWindowHooks*>(&windowSystem()); }

QWidget* Internals::widget(const Form& form) {
    return &static_cast<QtForm&>(BackEndAccess::native(form)).window();
}

QWidget* Internals::widget(const WindowedControl& control) {
    const auto* owner = dynamic_cast<const QtWidgetOwner*>(BackEndAccess::native(control));
    return owner ? owner->widget() : nullptr;
}

QWidget* ownControlWindow(HWND handle) {
    const WindowedControl* control = ownControl(handle);
    return control ? Internals::widget(*control) : nullptr;
}

}  // namespace tarv::forms
