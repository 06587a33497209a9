#include "saver/form1.h"

#include "password/encode_password.h"
#include "password/pass.h"
#include "password/read_reg_text.h"
#include "password/stored_password.h"
#include "platform/store/registry.h"
#include "platform/system_calls.h"
#include "platform/text/number_text.h"
#include "shared/cursor.h"
#include "shared/pictures.h"
#include "shared/saver_caption.h"
#include "shared/shared_state.h"
#include "shared/startup_error.h"

namespace tarv {

namespace {

// Mouse moves within this many seconds of the first one count together.
constexpr double moveWindowSeconds = 10;
constexpr std::int16_t movesThatClose = 8;

// The host's use-password flag as a 16-bit number. Empty or non-numeric
// text reads as 0; a number beyond 16 bits still asks for protection.
std::int16_t usePasswordFlag(const std::string& text) { return RoundToInt16Saturated(Val(text)); }

}  // namespace

Form1::Form1() {
    setCaption(saverCaption);
    setBorderStyle(forms::BorderStyle::None);
    setShowInTaskbar(false);
    setBackColor(0x00000000);
    setIcon(FlyerIcon());
    setClientArea(1980, 2355, 6255, 4080);

    MASA.setForeColor(0x000000FF);
    MASA.setAlignment(forms::Alignment::Center);
    MASA.setBackStyle(forms::BackStyle::Transparent);
    MASA.setFont({"Bookman Old Style", 12, 600, false});

    const forms::Font title{"Wide Latin", 8.25, 400, false};
    for (std::size_t i = 0; i < Label1.Count(); ++i) {
        Label1(i).setCaption("Screen Saver by QIM's");
        Label1(i).setBackStyle(forms::BackStyle::Transparent);
        Label1(i).setAlignment(forms::Alignment::Left);
        Label1(i).setFont(title);
    }
    Label1(1).setForeColor(0x0000FFFF);
    Label1(0).setForeColor(0x000000FF);

    Image9.setPicture(WaterStripPicture());
    Image8.setPicture(NightScenePicture());
    for (std::size_t k = 0; k < Image1.Count(); ++k) {
        Image1(k).setPicture(FlyerFrame(static_cast<int>(k)));
        Image1(k).setVisible(false);
    }

    setDrawingOrder({&MASA, &Image9, &Image8, &Image7, &Image5, &Label1(1), &Label1(0), &Image1(7),
                     &Image1(6), &Image1(5), &Image1(4), &Image1(3), &Image1(2), &Image1(1), &Image1(0),
                     &Image2});

    Timer2.onTick = [this] { Timer2_Timer(); };
    Timer1.onTick = [this] { Timer1_Timer(); };
}

void Form1::Form_Load() {
    HideMouseCursor();
    Move(0, 0, Screen.Width(), Screen.Height());
    Image2.setPicture(Image1(0).picture());
    Image2.setVisible(false);
    std::int32_t previous = 0;
    shared.lastResult = SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &previous, 0);
    flock_ = Flock::startingAt(CurrentX(), RoundToInt16Saturated(CurrentY()), leadSize());
    shared.usePwd =
        usePasswordFlag(ReadRegText(HKEY_CURRENT_USER, "Control Panel\\Desktop", "ScreenSaveUsePassword"));
    shared.pwd = readStoredPassword();
    // A lock whose password could not be checked would never open: the
    // check's memory is set aside now, or the saver does not start.
    if (!shared.pwd.empty() && shared.usePwd != 0 && !reserveEncodingMemory()) {
        announceStopped();
        throw StartupError("not locking: the password check cannot get the " +
                           std::to_string(encodingMemoryMiB()) + " MiB of memory it needs");
    }
}

void Form1::Form_KeyDown(std::int16_t&, std::int16_t) { Unload(); }

void Form1::Form_MouseDown(std::int16_t, std::int16_t, float, float) { Unload(); }

void Form1::Form_MouseMove(std::int16_t, std::int16_t, float, float) {
    ++shared.moves;
    // The count is tested before the window's age: the eighth move closes
    // the saver however late it comes.
    if (shared.moves == movesThatClose && Unload()) return;
    if (firstMoveAt == 0) {
        firstMoveAt = RoundToInt32(SecondsSinceMidnight()).value_or(0);
        return;
    }
    if (SecondsSinceMidnight() - firstMoveAt > moveWindowSeconds) {
        firstMoveAt = 0;
        shared.moves = 0;
    }
}

void Form1::Form_QueryUnload(std::int16_t& cancel, std::int16_t) {
    if (shared.pwd.empty() || shared.usePwd == 0) return;
    // Soon after a refused password the saver goes on without asking; the
    // moves count again from zero, as after an attempt.
    if (shared.unlockPause.Waiting(SecondsSinceMidnight())) {
        shared.moves = 0;
        cancel = -1;
        return;
    }
    ShowMouseCursor();
    {
        // A fresh dialog for every attempt: empty box, count from zero.
        pass dialog;
        dialog.ShowModal();
    }
    if (shared.pwdOk != 0) return;
    HideMouseCursor();
    cancel = -1;
}

void Form1::Form_Unload(std::int16_t&) {
    announceStopped();
    End();
}

void Form1::announceStopped() {
    ShowMouseCursor();
    std::int32_t previous = 0;
    shared.lastResult = SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &previous, 0);
    Flush();
}

void Form1::Timer1_Timer() {
    Image2.setPicture(Image1(flock_.seq).picture());
    Image2.Move(static_cast<float>(flock_.X), flock_.Y, Image2.Width(), Image2.Height());
    Image2.setVisible(true);

    Image5.setPicture(Image1(flock_.seq1).picture());
    Image5.Move(flock_.x1, flock_.y1, Image2.Width(), Image2.Height());
    Image5.setVisible(true);

    Image7.setPicture(Image1(flock_.seq2).picture());
    Image7.Move(flock_.x2, flock_.y2, Image2.Width(), Image2.Height());
    Image7.setVisible(true);

    // Two draws every tick, the step first, whether or not the move is taken.
    const float stepDraw = Rnd();
    const float directionDraw = Rnd();
    flock_.step({stepDraw, directionDraw}, Width(), Screen.Height(), leadSize());
}

void Form1::Timer2_Timer() { MASA.setCaption(FormatTimeOfDay(SecondsSinceMidnight())); }

}  // namespace tarv
