#include "preview/configuration.h"

#include "platform/made_with.h"
#include "platform/system_calls.h"
#include "platform/text/number_text.h"
#include "shared/form_utils.h"
#include "shared/pictures.h"
#include "shared/shared_state.h"

namespace tarv {

namespace {

constexpr forms::OleColor windowColour = 0x80000005;
constexpr forms::OleColor windowTextColour = 0x80000008;
constexpr forms::OleColor darkGreen = 0x00008000;

// The monitor's screen: its top-left pixel within the monitor picture, and
// the box over it, one row taller than the screen to cover the shadow line
// under it.
constexpr std::int16_t screenOffset = 18;
constexpr std::int16_t screenBoxWidth = 153;
constexpr std::int16_t screenBoxHeight = 114;

// Whole pixels of a box's inner area, halves to the even neighbour.
std::int32_t wholePixels(float scaled) { return RoundToInt32(scaled).value_or(0); }

// The boxes that only hold pictures and are drawn into.
void makePictureHolder(forms::PictureBox& box) {
    box.setVisible(false);
    box.setBorderStyle(forms::BorderStyle::None);
    box.setForeColor(windowTextColour);
    box.setScaleMode(forms::ScaleMode::Pixels);
    box.setAutoRedraw(true);
}

}  // namespace

Configuration::Configuration() {
    setCaption("Screensaver by QIM's");
    setShowInTaskbar(true);
    setBackColor(0x8000000F);
    setForeColor(0x00C0C0C0);
    setIcon(DotsIcon());
    setClientArea(4620, 2430, 3645, 4170);

    for (int i = 0; i < 3; ++i) makePictureHolder(Picture2(i));
    for (int i = 0; i < 2; ++i) {
        Picture2(i).setBackColor(windowColour);
        Picture2(i).setAutoSize(true);
    }
    Picture2(0).setPicture(MonitorPicture());
    Picture2(1).setPicture(MonitorMaskPicture());

    Picture1.setBackColor(windowColour);
    Picture1.setForeColor(windowTextColour);
    Picture1.setScaleMode(forms::ScaleMode::Twips);
    Picture1.setPicture(SmallScenePicture());

    CmdOK.setCaption("&OK");

    Label1.setCaption(madeWith);
    Label1.setForeColor(darkGreen);
    Label1.setAlignment(forms::Alignment::Center);
    Label1.setFont({"Arial", 8.25, 700, false});

    setDrawingOrder({&Label1, &Image1});
    CmdOK.onClick = [this] { CmdOK_Click(); };
}

void Configuration::Form_Load() {
    setHeight(2.0f * static_cast<float>(Picture2(0).Height()));

    // The working box takes the monitor's place and size, and with them an
    // image of that size in its background colour, the dialog's own. The
    // mask cuts the monitor's outline out of it in black; the monitor,
    // black outside its outline, is then XORed into the cut.
    Picture2(2).Move(Picture2(0).Left(), Picture2(0).Top(), Picture2(0).Width(), Picture2(0).Height());
    std::int32_t result = BitBlt(Picture2(2).hDC(), 0, 0, wholePixels(Picture2(2).ScaleWidth()),
                                 wholePixels(Picture2(2).ScaleHeight()), Picture2(1).hDC(), 0, 0, SRCAND);
    result = BitBlt(Picture2(2).hDC(), 0, 0, wholePixels(Picture2(2).ScaleWidth()),
                    wholePixels(Picture2(2).ScaleHeight()), Picture2(0).hDC(), 0, 0, SRCINVERT);
    (void)result;

    Image1.setPicture(Picture2(2).Image());
    Image1.Move((static_cast<float>(Width()) - static_cast<float>(Image1.Width())) / 2.0f, Image1.Top(),
                Image1.Width(), Picture2(0).Height());
    Picture1.Move(static_cast<float>(Image1.Left()) + static_cast<float>(screenOffset * shared.tppX),
                  static_cast<float>(Image1.Top()) + static_cast<float>(screenOffset * shared.tppY),
                  screenBoxWidth * shared.tppX, screenBoxHeight * shared.tppY);
    CenterForm(*this);
}

void Configuration::CmdOK_Click() { Unload(); }

}  // namespace tarv
