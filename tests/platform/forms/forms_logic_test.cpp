// The forms runtime's own logic, whatever back end carries it: the close
// gate and the input held while it runs, the outer geometry around a
// frame, the tab order, the password mask through the window calls,
// timers, pictures and colours. On the headless back end, in every build.
#include "platform/forms/back_end.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/system_calls.h"
#include "tests/support/case_name.h"
#include "tests/support/headless_forms.h"

#include <cmath>
#include <string>
#include <vector>

namespace tarv {
namespace {

using forms::BackEndAccess;
using LogicTest = test::HeadlessFormTest;

// A form whose close gate lets input in while it runs, as a message box
// it opens would.
class Gated : public forms::Form {
public:
    void Form_QueryUnload(std::int16_t& cancel, std::int16_t) override {
        if (whileGateRuns) whileGateRuns();
        cancel = refuse ? 1 : 0;
    }
    void Form_KeyDown(std::int16_t& keyCode, std::int16_t) override { keys.push_back(keyCode); }
    void key(std::int16_t code) {
        BackEndAccess::deliverInput(*this, [this, code] {
            std::int16_t c = code;
            Form_KeyDown(c, 0);
        });
    }
    std::function<void()> whileGateRuns;
    bool refuse = true;
    std::vector<std::int16_t> keys;
};

TEST_F(LogicTest, InputThatComesWhileTheCloseGateRunsWaitsUntilItHasReturnedAndKeepsItsOrder) {
    Gated form;
    form.Show();
    form.whileGateRuns = [&] {
        form.key('A');
        form.key('B');
    };
    BackEndAccess::closeRequestedByUser(form);
    EXPECT_TRUE(form.keys.empty()) << "nothing runs inside the gate";
    form.whileGateRuns = nullptr;
    form.key('C');
    EXPECT_TRUE(form.keys.empty()) << "new input queues behind the held";
    backEnd.runPosted();
    EXPECT_EQ(form.keys, (std::vector<std::int16_t>{'A', 'B', 'C'}));
    form.key('D');
    EXPECT_EQ(form.keys.back(), 'D') << "with nothing held, input runs at once";
    form.refuse = false;
    form.Unload();
}

TEST_F(LogicTest, InputHeldForAFormThatTheGateUnloadedIsDropped) {
    Gated form;
    form.refuse = false;
    form.Show();
    form.whileGateRuns = [&] { form.key('A'); };
    BackEndAccess::closeRequestedByUser(form);
    EXPECT_FALSE(form.IsLoaded());
    backEnd.runPosted();
    EXPECT_TRUE(form.keys.empty());
}

class Framed : public forms::Form {
public:
    Framed() {
        setBorderStyle(forms::BorderStyle::FixedSingle);
        setClientArea(1500, 1500, 3000, 1500);
    }
    // Centred on the screen by its outer size, as the dialogs do.
    void Form_Load() override { Move((Screen.Width() - Width()) / 2, (Screen.Height() - Height()) / 2); }
};

TEST_F(LogicTest, TheOuterSizeIsTheClientAreaAndTheFrameFromBeforeTheLoadHandlerRuns) {
    system.frame = {4, 4, 23, 4};
    Framed form;
    form.Load();
    EXPECT_EQ(form.Width(), 3000 + 8 * 15);
    EXPECT_EQ(form.Height(), 1500 + 27 * 15);
    const forms::PixelRect client = test::windowOf(form).client;
    EXPECT_EQ(client.width, 200);
    EXPECT_EQ(client.height, 100);
    EXPECT_EQ(client.x, std::lround(form.Left() / 15) + 4) << "the client area lies inside the frame";
    EXPECT_EQ(client.y, std::lround(form.Top() / 15) + 23);
}

TEST_F(LogicTest, AFrameLearntOnlyOnceShownGrowsTheFormAroundItsClientAreaAndKeepsItCentred) {
    system.reportedFrame = FrameExtents{4, 4, 23, 4};
    Framed form;
    form.Show();
    EXPECT_EQ(form.Height(), 1500) << "no frame known before it shows";
    BackEndAccess::windowExposed(form);
    EXPECT_EQ(form.Height(), 1500 + 27 * 15);
    EXPECT_EQ(test::windowOf(form).client.height, 100);
    EXPECT_NEAR(form.Left() + form.Width() / 2, Screen.Width() / 2, 7.5);
    EXPECT_NEAR(form.Top() + form.Height() / 2, Screen.Height() / 2, 7.5);
}

class Boxes : public forms::Form {
public:
    forms::TextBox second{*this, {0, 0, 1500, 300}, 2};
    forms::TextBox zeroth{*this, {0, 600, 1500, 300}, 0};
    forms::TextBox first{*this, {0, 1200, 1500, 300}, 1};
};

TEST_F(LogicTest, TabFollowsTheTabIndexesAndTheFocusStartsAtTheFirstControlThatTakesIt) {
    Boxes form;
    form.zeroth.setEnabled(false);
    form.Show();
    const std::vector<forms::WindowedControl*> order{&form.zeroth, &form.first, &form.second};
    EXPECT_EQ(test::windowOf(form).tabOrder, order);
    EXPECT_TRUE(form.first.hasFocus()) << "the disabled box is passed over";
    EXPECT_EQ(test::nativeOf(form.first).place, (forms::PixelRect{0, 80, 100, 20})) << "placed in pixels";
}

TEST_F(LogicTest, TheWindowCallsMaskATextBoxWithItsPasswordCharacter) {
    Boxes form;
    form.Show();
    const HWND box = form.first.hWnd();
    EXPECT_EQ(test::maskOf(form.first), 0u);
    SetWindowLongA(box, GWL_STYLE, GetWindowLongA(box, GWL_STYLE) | ES_PASSWORD);
    EXPECT_EQ(test::maskOf(form.first), U'*') << "the style alone masks with the default character";
    SendMessageA(box, EM_SETPASSWORDCHAR, '#', 0);
    EXPECT_EQ(test::maskOf(form.first), U'#');
    SendMessageA(box, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(test::maskOf(form.first), 0u);
    EXPECT_EQ(GetWindowLongA(box, GWL_STYLE) & ES_PASSWORD, 0) << "0 takes the password style away";
    EXPECT_EQ(GetWindowLongA(form.hWnd() + 12345, GWL_STYLE), 0) << "no window of ours";
}

TEST_F(LogicTest, ATimerRunsOnlyWhileItsFormIsLoaded) {
    Gated form;
    form.refuse = false;
    int ticks = 0;
    forms::Timer timer(form, 200);
    forms::Timer idle(form, 0);
    timer.onTick = [&] { ++ticks; };
    EXPECT_TRUE(backEnd.runningTimers.empty());
    form.Load();
    ASSERT_EQ(backEnd.runningTimers.size(), 1u) << "an interval of 0 never runs";
    EXPECT_EQ(backEnd.runningTimers.begin()->second, 200);
    (*backEnd.timerTicks.front())();
    EXPECT_EQ(ticks, 1);
    form.Unload();
    EXPECT_TRUE(backEnd.runningTimers.empty());
}

// A form destroyed while loaded counts no more, so that the last of the
// others to unload still ends the program.
TEST_F(LogicTest, TheLastFormToUnloadEndsTheProgramThoughAnotherWasDestroyedLoaded) {
    forms::Form kept;
    kept.Load();
    {
        forms::Form dropped;
        dropped.Load();
        EXPECT_EQ(forms::loadedFormCount(), 2);
    }
    EXPECT_EQ(forms::loadedFormCount(), 1);
    kept.Unload();
    EXPECT_EQ(forms::loadedFormCount(), 0);
    EXPECT_EQ(system.lastFormsUnloaded, 1);
}

TEST_F(LogicTest, PicturesComeFromTheBackEndAndAnImageTakesTheirSize) {
    forms::Form form;
    EXPECT_TRUE(forms::Picture::fromResource("missing").isNull());
    forms::Image image(form, {0, 0, 15, 15});
    image.setPicture(forms::Picture::fromResource(":/tarv/frame0.bmp"));
    EXPECT_EQ(image.Width(), 2 * 15);
    EXPECT_EQ(image.Height(), 2 * 15);
    EXPECT_NE(image.plainPicture(), nullptr) << "opaque: a surface may keep it";
    backEnd.picturePixels.hasAlpha = true;
    image.setPicture(forms::Picture::fromResource(":/tarv/flyer.ico"));
    EXPECT_EQ(image.plainPicture(), nullptr);
}

struct Blend {
    const char* name;
    std::uint32_t source, destination, expected;
};

class DrawOver : public ::testing::TestWithParam<Blend> {};

TEST_P(DrawOver, PutsAPictureOverPixelsByItsAlpha) {
    forms::PixelBuffer to(1, 1, GetParam().destination), from(1, 1, GetParam().source);
    from.hasAlpha = true;
    forms::drawOver(to, 0, 0, from);
    EXPECT_EQ(to.pixels[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Alpha, DrawOver,
                         ::testing::Values(Blend{"Opaque", 0xFF102030u, 0xFFFFFFFFu, 0xFF102030u},
                                           Blend{"Transparent", 0x00102030u, 0xFF405060u, 0xFF405060u},
                                           Blend{"Half", 0x80FF0000u, 0xFF0000FFu, 0xFF80007Fu}),
                         test::caseName);

TEST_F(LogicTest, FormColoursTurnIntoRgbAndSystemColoursComeFromTheBackEnd) {
    EXPECT_EQ(forms::rgbOf(0x00332211u), 0x112233u);
    EXPECT_EQ(forms::rgbOf(forms::systemColour(15)), 0x0F0F0Fu);
    EXPECT_EQ(forms::rgbOf(forms::systemColour(99)), 0u) << "no such system colour: black";
}

}  // namespace
}  // namespace tarv
