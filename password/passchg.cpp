#include "password/passchg.h"

#include "password/encode_password.h"
#include "password/stored_password.h"
#include "password/upper_case.h"
#include "platform/system_calls.h"
#include "shared/form_utils.h"
#include "shared/shared_state.h"

namespace tarv {

namespace {

const forms::Font boldArial{"Arial", 9, 700, false};
constexpr forms::OleColor labelBlue = 0x00FF0000;
constexpr forms::OleColor buttonShadow = 0x80000010;

// A password whose encoding failed (for want of memory) was neither
// checked nor stored.
constexpr const char* uncheckedText = "Kata laluan tidak dapat diperiksa !\r\n\r\nTiada apa yang diubah.";

// The dialog's top edge lies this many pixels below the host window's.
constexpr std::int64_t pixelsBelowHostTop = 60;

void styleLabel(forms::Label& label, const char* caption) {
    label.setCaption(caption);
    label.setForeColor(labelBlue);
    label.setBackStyle(forms::BackStyle::Transparent);
    label.setFont(boldArial);
}

// Every character typed into the box shows as "*".
void mask(forms::TextBox& box) {
    const std::int32_t style = GetWindowLongA(box.hWnd(), GWL_STYLE);
    shared.lastResult = SetWindowLongA(box.hWnd(), GWL_STYLE, style | ES_PASSWORD);
    shared.lastResult = SendMessageA(box.hWnd(), EM_SETPASSWORDCHAR, '*', 0);
}

}  // namespace

passchg::passchg() {
    setCaption("Tukar Kata Laluan");
    setBorderStyle(forms::BorderStyle::Sizable);
    setMinButton(true);
    setMaxButton(true);
    setShowInTaskbar(false);
    setBackColor(0x00FFC0C0);
    setForeColor(0x00FF0000);
    setClientArea(0, 0, 3450, 2220);

    Command2.setCaption("&Batal");
    Command1.setCaption("&Ok");
    styleLabel(Label3, "Taip semula");
    styleLabel(Label2, "Baru");
    styleLabel(Label1, "Lama");

    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
}

void passchg::Form_Load() {
    placeOverHost();
    mask(lama);
    mask(baru);
    mask(semula);
    shared.pwd = readStoredPassword();
    // Set aside while it may still be had; without it each check that
    // fails for want of memory says so when it is made.
    static_cast<void>(reserveEncodingMemory());
    if (shared.pwd.empty()) {
        Label1.setForeColor(buttonShadow);
        lama.setEnabled(false);
    }
}

// Centred horizontally over the host window, 60 pixels below its top edge.
void passchg::placeOverHost() {
    // A handle that names no window leaves nothing to place the dialog by;
    // the middle of the screen keeps it whole and usable.
    if (GetWindowRect(shared.hHost, shared.rcHost) == 0) {
        CenterForm(*this);
        return;
    }
    // Whole twips for the host's edges, as 64-bit numbers so that no
    // rectangle can overflow them; the halving keeps its half twip.
    const RECT& host = shared.rcHost;
    const std::int64_t hostLeft = std::int64_t{host.left} * shared.tppX;
    const std::int64_t hostWidth = (std::int64_t{host.right} - host.left) * shared.tppX;
    const std::int64_t top = (host.top + pixelsBelowHostTop) * shared.tppY;
    Move(static_cast<double>(hostLeft) + (static_cast<double>(hostWidth) - Width()) / 2,
         static_cast<double>(top));
    // The window manager keeps the dialog above the host's settings window.
    setOwner(shared.hHost);
}

void passchg::Form_Paint() {
    if (painted != 0) return;
    painted = -1;
    if (lama.Enabled())
        lama.SetFocus();
    else
        baru.SetFocus();
}

void passchg::Command1_Click() {
    const std::string old = shared.pwd.empty() ? std::string() : EncodePassword(lama.Text());
    // An old password that could not be checked is not a wrong one: what
    // was typed stays, for another try.
    if (encodingFailed(old)) {
        MsgBox(uncheckedText, vbCritical, "Tukar kata laluan");
        return;
    }
    if (old != shared.pwd) {
        MsgBox("Kata laluan lama tidak betul !\r\n\r\nCuba lagi..", vbCritical, "Tukar kata laluan");
        emptyTheBoxes();
        lama.SetFocus();
        return;
    }
    // The whole texts count here, although only their first 20 characters
    // reach the encoding.
    if (UCase(baru.Text()) != UCase(semula.Text())) {
        MsgBox("Kata laluan baru dan taip semula tak sama.\r\n\r\nTry again", vbCritical,
               "Tukar Kata laluan");
        emptyTheBoxes();
        if (!shared.pwd.empty())
            lama.SetFocus();
        else
            baru.SetFocus();
        return;
    }
    // A password that could not be stored is reported, not taken for
    // stored: the dialog stays open with what was typed, and the password
    // in force stays the old one.
    const std::string encoded = EncodePassword(baru.Text());
    if (encodingFailed(encoded)) {
        MsgBox(uncheckedText, vbCritical, "Tukar Kata laluan");
        return;
    }
    if (!writeStoredPassword(encoded)) {
        MsgBox("Kata laluan baru tidak dapat disimpan.\r\n\r\nTiada apa yang diubah.", vbCritical,
               "Tukar Kata laluan");
        return;
    }
    shared.pwd = encoded;
    Unload();
}

void passchg::Command2_Click() { Unload(); }

void passchg::emptyTheBoxes() {
    lama.setText("");
    baru.setText("");
    semula.setText("");
}

}  // namespace tarv
