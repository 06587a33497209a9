#include "preview/control_form.h"

#include "platform/system_calls.h"
#include "shared/pictures.h"
#include "shared/shared_state.h"

namespace tarv {

namespace {
constexpr std::int16_t lastFrame = 7;
}

ControlForm::ControlForm() {
    setCaption("Tarv saver");
    setBorderStyle(forms::BorderStyle::None);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setBackColor(0x00C0C0C0);
    setForeColor(0x80000008);
    setIcon(DotsIcon());
    setClientArea(2415, 3840, 4155, 1815);

    Picture1.setBackColor(0x00000000);
    Picture1.setForeColor(0x00FFFFFF);
    for (std::size_t k = 0; k < Image1.Count(); ++k) {
        Image1(k).setPicture(FlyerFrame(static_cast<int>(k)));
        Image1(k).setVisible(false);
    }

    Timer1.onTick = [this] { Timer1_Timer(); };
    Msghook1.onMessage = [this](std::int32_t msg, std::int32_t wp, std::int32_t lp, std::int32_t result) {
        Msghook1_Message(msg, wp, lp, result);
    };
}

void ControlForm::Form_Load() {
    Msghook1.setHwndHook(Picture1.hWnd());
    Msghook1.setMessage(forms::WM_CLOSE, true);
    shared.lastResult = GetClientRect(shared.hHost, shared.rcHost);
    Picture1.Move(0, 0, (shared.rcHost.right - shared.rcHost.left) * shared.tppX,
                  (shared.rcHost.bottom - shared.rcHost.top) * shared.tppY);
    shared.lastResult = SetParent(Picture1.hWnd(), shared.hHost);
    seq = 0;
    shared.previewOn = -1;
}

void ControlForm::Timer1_Timer() {
    if (IsWindow(shared.hHost) == 0 || shared.previewOn != -1) {
        Unload();
        return;
    }
    Picture1.setPicture(Image1(static_cast<std::size_t>(seq)).picture());
    seq = seq == lastFrame ? 0 : static_cast<std::int16_t>(seq + 1);
}

void ControlForm::Msghook1_Message(std::int32_t msg, std::int32_t, std::int32_t, std::int32_t) {
    if (msg == static_cast<std::int32_t>(forms::WM_CLOSE)) {
        shared.lastResult = SetParent(Picture1.hWnd(), hWnd());
        shared.previewOn = 0;
    }
}

}  // namespace tarv
