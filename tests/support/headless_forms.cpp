#include "tests/support/headless_forms.h"

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

#include <algorithm>
#include <string_view>

namespace tarv::test {

using forms::BackEndAccess;
using forms::PixelRect;

namespace {

HWND nextHandle = 0x10000;

class HeadlessNativeForm final : public forms::NativeForm {
public:
    HeadlessNativeForm(HeadlessBackEnd& backEnd) : backEnd_(backEnd) {}
    void setFrameStyle(forms::BorderStyle, bool, bool) override {}
    void setTitle(const std::string&) override {}
    void setIcon(const forms::Picture&) override {}
    void setClientGeometry(const PixelRect& client, bool) override { window.client = client; }
    HWND handle() override { return handle_; }
    HWND existingHandle() const override { return handle_; }
    void repaint(const PixelRect&) override {}
    void repaintAll() override {}
    void controlRemoved(const forms::WindowlessControl&) override {}
    void prepareFirstShow(bool) override {}
    void setModal() override {}
    void show() override { window.shown = true; }
    void raiseAndActivate() override {}
    void raise() override {}
    void hide() override { window.shown = false; }
    // No modal loop runs here: a test unloads the form itself.
    void runModalLoop() override {}
    void endModalLoop() override {}
    void post(std::function<void()> task) override { backEnd_.posted.push_back(std::move(task)); }
    void setTabOrder(const std::vector<forms::WindowedControl*>& order, forms::WindowedControl* first) override {
        window.tabOrder = order;
        window.focused = first;
    }

    HeadlessWindow window;

private:
    HeadlessBackEnd& backEnd_;
    HWND handle_ = nextHandle++;
};

template <typename Interface>
class HeadlessNative : public Interface, public HeadlessControl {
public:
    explicit HeadlessNative(forms::WindowedControl& control) : control_(control) {}
    void setGeometry(const PixelRect& place) override { this->place = place; }
    bool enabled() const override { return HeadlessControl::enabled; }
    void setEnabled(bool enabled) override { HeadlessControl::enabled = enabled; }
    bool visible() const override { return HeadlessControl::visible; }
    void setVisible(bool visible) override { HeadlessControl::visible = visible; }
    void focus() override { window().focused = &control_; }
    bool hasFocus() const override { return window().focused == &control_; }
    bool canTakeFocus() const override { return HeadlessControl::enabled && takesFocus; }
    void setTakesFocus(bool takes) override { takesFocus = takes; }
    HWND handle() override { return handle_; }

private:
    HeadlessWindow& window() const {
        return static_cast<HeadlessNativeForm&>(BackEndAccess::native(BackEndAccess::form(control_))).window;
    }
    forms::WindowedControl& control_;
    HWND handle_ = nextHandle++;
};

class HeadlessTextBox final : public HeadlessNative<forms::NativeTextBox> {
public:
    using HeadlessNative::HeadlessNative;
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    std::string displayedText() const override { return mask ? std::string(text_.size(), '*') : text_; }
    void setBackColor(forms::OleColor) override {}
    void setForeColor(forms::OleColor) override {}
    void setFont(const forms::Font&) override {}
    void setTakesPastes(bool) override {}
    void setMask(char32_t character) override { mask = character; }
    char32_t mask = 0;

private:
    std::string text_;
};

class HeadlessButton final : public HeadlessNative<forms::NativeButton> {
public:
    HeadlessButton(forms::CommandButton& button, std::function<void()> clicked)
        : HeadlessNative(button), clicked_(std::move(clicked)) {}
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void click() override { clicked_(); }

private:
    std::function<void()> clicked_;
    std::string caption_;
};

class HeadlessPictureBox final : public HeadlessNative<forms::NativePictureBox> {
public:
    using HeadlessNative::HeadlessNative;
    void repaintInner(const PixelRect&) override {}
    void repaintAll() override {}
};

class HeadlessTimer final : public forms::NativeTimer {
public:
    HeadlessTimer(HeadlessBackEnd& backEnd, std::function<void()> tick) : backEnd_(backEnd), tick_(std::move(tick)) {}
    ~HeadlessTimer() override { stop(); }
    void start(int intervalMs) override {
        backEnd_.runningTimers[this] = intervalMs;
        if (std::find(backEnd_.timerTicks.begin(), backEnd_.timerTicks.end(), &tick_) == backEnd_.timerTicks.end())
            backEnd_.timerTicks.push_back(&tick_);
    }
    void stop() override {
        backEnd_.runningTimers.erase(this);
        std::erase(backEnd_.timerTicks, &tick_);
    }

private:
    HeadlessBackEnd& backEnd_;
    std::function<void()> tick_;
};

}  // namespace

std::unique_ptr<forms::NativeForm> HeadlessBackEnd::makeForm(forms::Form&) {
    return std::make_unique<HeadlessNativeForm>(*this);
}
std::unique_ptr<forms::NativeTextBox> HeadlessBackEnd::makeTextBox(forms::TextBox& box) {
    return std::make_unique<HeadlessTextBox>(box);
}
std::unique_ptr<forms::NativeButton> HeadlessBackEnd::makeButton(forms::CommandButton& button,
                                                                 std::function<void()> clicked) {
    return std::make_unique<HeadlessButton>(button, std::move(clicked));
}
std::unique_ptr<forms::NativePictureBox> HeadlessBackEnd::makePictureBox(forms::PictureBox& box) {
    return std::make_unique<HeadlessPictureBox>(box);
}
std::unique_ptr<forms::NativeTimer> HeadlessBackEnd::makeTimer(std::function<void()> tick) {
    return std::make_unique<HeadlessTimer>(*this, std::move(tick));
}

forms::PixelBuffer HeadlessBackEnd::loadPicture(const char* name) {
    if (std::string_view(name) == "missing") return {};
    return picturePixels;
}

void HeadlessBackEnd::runPosted() {
    while (!posted.empty()) {
        const std::function<void()> task = std::move(posted.front());
        posted.pop_front();
        task();
    }
}

const HeadlessWindow& windowOf(const forms::Form& form) {
    return static_cast<HeadlessNativeForm&>(BackEndAccess::native(form)).window;
}

HeadlessControl& nativeOf(const forms::WindowedControl& control) {
    return dynamic_cast<HeadlessControl&>(*BackEndAccess::native(control));
}

char32_t maskOf(const forms::TextBox& box) { return dynamic_cast<HeadlessTextBox&>(nativeOf(box)).mask; }

void HeadlessFormTest::SetUp() {
    forms::installFormsBackEnd(&backEnd);
    installPlatformCalls(&system);
    installRuntimeServices(&system);
    forms::installWindowSystem(&system);
}

void HeadlessFormTest::TearDown() {
    forms::installFormsBackEnd(nullptr);
    installPlatformCalls(nullptr);
    installRuntimeServices(nullptr);
    forms::installWindowSystem(nullptr);
}

}  // namespace tarv::test
