#include "platform/forms/win32/win32_forms.h"

#include "platform/forms/win32/win32_controls.h"
#include "platform/forms/win32/win32_form.h"
#include "platform/forms/win32/win32_pictures.h"

#include <map>

namespace tarv::forms::win32 {

namespace {

// A thread timer: SetTimer without a window, its ticks dispatched by the
// message loop to the procedure, which finds the timer by its id.
class Win32Timer final : public NativeTimer {
public:
    explicit Win32Timer(std::function<void()> tick) : tick_(std::move(tick)) {}
    ~Win32Timer() override { stop(); }

    void start(int intervalMs) override {
        stop();
        id_ = SetTimer(nullptr, 0, static_cast<UINT>(intervalMs), &Win32Timer::procedure);
        if (id_) running()[id_] = this;
    }
    void stop() override {
        if (!id_) return;
        KillTimer(nullptr, id_);
        running().erase(id_);
        id_ = 0;
    }

private:
    static std::map<UINT_PTR, Win32Timer*>& running() {
        static std::map<UINT_PTR, Win32Timer*> timers;
        return timers;
    }
    static void CALLBACK procedure(::HWND, UINT, UINT_PTR id, DWORD) {
        const auto it = running().find(id);
        if (it != running().end()) it->second->tick_();
    }

    std::function<void()> tick_;
    UINT_PTR id_ = 0;
};

class Win32FormsBackEnd final : public FormsBackEnd {
public:
    std::unique_ptr<NativeForm> makeForm(Form& form) override { return std::make_unique<Win32Form>(form); }
    std::unique_ptr<NativeTextBox> makeTextBox(TextBox& box) override { return makeWin32TextBox(box); }
    std::unique_ptr<NativeButton> makeButton(CommandButton& button, std::function<void()> clicked) override {
        return makeWin32Button(button, std::move(clicked));
    }
    std::unique_ptr<NativePictureBox> makePictureBox(PictureBox& box) override {
        return makeWin32PictureBox(box);
    }
    std::unique_ptr<NativeTimer> makeTimer(std::function<void()> tick) override {
        return std::make_unique<Win32Timer>(std::move(tick));
    }
    PixelBuffer loadPicture(const char* name) override { return loadResourcePicture(name); }
    std::uint32_t systemColour(int index) override {
        const COLORREF colour = GetSysColor(index);
        return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }
    PixelRect screenRect() override { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
};

}  // namespace

}  // namespace tarv::forms::win32

namespace tarv::forms {

void useWin32Forms() {
    static win32::Win32FormsBackEnd backEnd;
    installFormsBackEnd(&backEnd);
}

}  // namespace tarv::forms
