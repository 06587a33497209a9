#include "password/pass.h"

#include "password/encode_password.h"
#include "platform/system_calls.h"
#include "shared/cursor.h"
#include "shared/form_utils.h"
#include "shared/pictures.h"
#include "shared/shared_state.h"

namespace tarv {

namespace {

constexpr std::int16_t ticksUntilTimeOut = 30;
const forms::Font boldArial{"Arial", 9, 700, false};

}  // namespace

pass::pass() {
    setCaption("KESELAMATAN");
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setShowInTaskbar(false);
    setBackColor(0x00FF80FF);
    setForeColor(0x000000FF);
    setIcon(KeysIcon());
    setClientArea(0, 0, 4080, 1995);

    // The lock's box takes nothing from other programs: their selections
    // are theirs, and asking a program that never answers stops the lock.
    Text1.setTakesPastes(false);
    Text1.setBackColor(0x00FF0000);
    Text1.setForeColor(0x00FFFFFF);
    Command2.setCaption("&Batal");
    Command1.setCaption("&Terima");

    Label2.setCaption(
        "Sebelum menggunakan komputer ini, anda dikehendakki memasukkan kata laluan terlebih "
        "dahulu. Sekian terima kasih.");
    Label2.setForeColor(0x00FFFFFF);
    Label2.setAlignment(forms::Alignment::Center);
    Label2.setBackStyle(forms::BackStyle::Transparent);
    Label2.setFont(boldArial);

    Shape1.setFillStyle(forms::FillStyle::Solid);
    Shape1.setFillColor(0x000000FF);
    Shape1.setBorderColor(0x80000008);
    Shape1.setBorderWidth(2);

    Label1.setCaption("Kata laluan ");
    Label1.setForeColor(0x0000FFFF);
    Label1.setBackStyle(forms::BackStyle::Transparent);
    Label1.setFont(boldArial);

    Timer1.onTick = [this] { Timer1_Timer(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
}

void pass::Form_Load() {
    ShowMouseCursor();
    cnt = 0;
    shared.moves = 0;
    CenterForm(*this);
    const std::int32_t style = GetWindowLongA(Text1.hWnd(), GWL_STYLE);
    shared.lastResult = SetWindowLongA(Text1.hWnd(), GWL_STYLE, style | ES_PASSWORD);
    shared.lastResult = SendMessageA(Text1.hWnd(), EM_SETPASSWORDCHAR, '*', 0);
    shared.lastResult = SetWindowPos(hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void pass::Form_Paint() { Text1.SetFocus(); }

void pass::Timer1_Timer() {
    ++cnt;
    if (cnt == ticksUntilTimeOut && !reporting) Unload();
}

void pass::Command1_Click() {
    const std::string typed = EncodePassword(Text1.Text());
    if (typed == shared.pwd) {
        shared.pwdOk = -1;
        shared.unlockPause.Accepted();
    } else if (encodingFailed(typed)) {
        // Nothing was checked, so nothing was refused: the saver goes on,
        // and the next attempt need not wait.
        report("Kata laluan tidak dapat diperiksa !\r\n\r\nCuba masukkan semula.");
        shared.pwdOk = 0;
    } else {
        Beep();
        report("Kata laluan tidak diterima !\r\n\r\nCuba masukkan semula.");
        shared.pwdOk = 0;
        // The wait counts from when the report was closed.
        shared.unlockPause.Refused(SecondsSinceMidnight());
    }
    Unload();
}

void pass::report(const char* text) {
    reporting = true;
    MsgBox(text, vbCritical, "Katalaluan");
    reporting = false;
}

void pass::Command2_Click() { Unload(); }

}  // namespace tarv
