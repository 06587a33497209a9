// The Win32 back end with real windows: forms and controls made, painted,
// driven by window messages and by the system's own input, and read back
// from the windows' pixels.
#include <gtest/gtest.h>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/message_hook.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/system_calls.h"
#include "tests/platform/forms/win32/win32_test_system.h"

namespace {
// The message by which forms set a box's password character (window_calls.h),
// named before <windows.h> gives the name the system's own number.
constexpr std::uint32_t setPasswordChar = tarv::EM_SETPASSWORDCHAR;
}  // namespace

#include "platform/forms/win32/win32_window.h"

#include <string>
#include <vector>

namespace tarv::test {

namespace {

using forms::win32::toNative;

constexpr double tpp = 15;
forms::TwipsRect pixels(int x, int y, int width, int height) {
    return {x * tpp, y * tpp, width * tpp, height * tpp};
}

// 0x00RRGGBB of a window's client pixel, as the screen shows it.
std::uint32_t pixelOf(::HWND window, int x, int y) {
    const ::HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

constexpr forms::OleColor oleOf(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

constexpr std::uint32_t teal = 0x008080, navy = 0x000080, lime = 0x00FF00, maroon = 0x800000;

void press(WORD key, bool up = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Keys as a person types them: each pressed and let go, the modifiers
// held around the rest.
void type(std::initializer_list<WORD> held, WORD key) {
    for (WORD k : held) press(k);
    press(key);
    press(key, true);
    for (WORD k : held) press(k, true);
}

class Win32FormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installWin32TestSystem(); }
    // The last form of the test before unloaded asked the program's loop to
    // end; this test's loops must not see that.
    void SetUp() override {
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
};

// A borderless form with each windowless control, at the top-left corner.
class Scene final : public forms::Form {
public:
    Scene() {
        setBorderStyle(forms::BorderStyle::None);
        setBackColor(oleOf(teal));
        setClientArea(0, 0, 300 * tpp, 200 * tpp);
        box.setFillStyle(forms::FillStyle::Solid);
        box.setFillColor(oleOf(navy));
        box.setBorderColor(oleOf(lime));
        box.setBorderWidth(2);
        caption.setCaption("Tarv");
        caption.setBackColor(oleOf(maroon));
        caption.setForeColor(oleOf(0xFFFFFF));
        picture.setPicture(forms::Picture::fromResource(":/tarv/frame0.bmp"));
    }
    void Form_Paint() override { ++paints; }
    void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift) override { keys.push_back({keyCode, shift}); }
    void Form_MouseDown(std::int16_t button, std::int16_t, float x, float y) override {
        clicks.push_back({button, x, y});
    }
    void Form_QueryUnload(std::int16_t& cancel, std::int16_t mode) override {
        closeModes.push_back(mode);
        cancel = refuseClose ? 1 : 0;
    }

    struct Key {
        std::int16_t code, shift;
        bool operator==(const Key&) const = default;
    };
    struct Click {
        std::int16_t button;
        float x, y;
    };
    forms::Shape box{*this, pixels(10, 10, 40, 30)};
    forms::Label caption{*this, pixels(100, 10, 80, 20)};
    forms::Image picture{*this, pixels(10, 60, 0, 0)};
    int paints = 0;
    bool refuseClose = false;
    std::vector<Key> keys;
    std::vector<Click> clicks;
    std::vector<std::int16_t> closeModes;
};

TEST_F(Win32FormsTest, AFormPaintsItsWindowlessControlsAndRunsItsPaintHandlerOnceShown) {
    Scene scene;
    scene.Show();
    const ::HWND window = toNative(scene.hWnd());
    UpdateWindow(window);
    ASSERT_TRUE(pumpUntil([&] { return scene.paints > 0; }));

    EXPECT_EQ(pixelOf(window, 5, 5), teal) << "the form's back colour";
    EXPECT_EQ(pixelOf(window, 10, 10), lime) << "the shape's border";
    EXPECT_EQ(pixelOf(window, 11, 11), lime) << "two pixels wide";
    EXPECT_EQ(pixelOf(window, 12, 12), navy) << "the shape's fill";
    EXPECT_EQ(pixelOf(window, 49, 39), lime);
    EXPECT_EQ(pixelOf(window, 50, 40), teal) << "nothing past the shape";
    EXPECT_EQ(pixelOf(window, 179, 29), maroon) << "an opaque label's back colour";
    int textPixels = 0;
    for (int x = 100; x < 180; ++x)
        for (int y = 10; y < 30; ++y) textPixels += pixelOf(window, x, y) != maroon;
    EXPECT_GT(textPixels, 10) << "the caption is drawn";

    // The image shows the resource's pixels, unscaled, bit for bit.
    const forms::PixelBuffer& frame = *forms::BackEndAccess::pixels(scene.picture.picture());
    ASSERT_GT(frame.width, 0);
    EXPECT_EQ(scene.picture.Width(), frame.width * tpp) << "the image takes its picture's size";
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) wrong += pixelOf(window, 10 + x, 60 + y) != (frame.row(y)[x] & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << "pixels of the image that differ from the picture";

    // A control's change repaints it, without the form's paint handler.
    const int paintsBefore = scene.paints;
    scene.box.setFillColor(oleOf(maroon));
    UpdateWindow(window);
    pumpFor(50);
    EXPECT_EQ(pixelOf(window, 20, 20), maroon);
    EXPECT_EQ(scene.paints, paintsBefore);
    scene.Unload();
}

TEST_F(Win32FormsTest, KeysAndClicksReachTheHandlersInTwipsAndAltF4RunsTheCloseGate) {
    Scene scene;
    scene.Show();
    const ::HWND window = toNative(scene.hWnd());
    SetForegroundWindow(window);
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == window; }));

    type({}, 'A');
    type({VK_SHIFT}, 'B');
    ASSERT_TRUE(pumpUntil([&] { return scene.keys.size() >= 3; }));
    const std::vector<Scene::Key> expected{{'A', 0}, {VK_SHIFT, forms::vbShiftMask}, {'B', forms::vbShiftMask}};
    EXPECT_EQ(std::vector<Scene::Key>(scene.keys.begin(), scene.keys.begin() + 3), expected);

    PostMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 20));
    ASSERT_TRUE(pumpUntil([&] { return !scene.clicks.empty(); }));
    EXPECT_EQ(scene.clicks[0].button, forms::vbRightButton);
    EXPECT_EQ(scene.clicks[0].x, 30 * tpp);
    EXPECT_EQ(scene.clicks[0].y, 20 * tpp);

    // A borderless form has no control menu: Alt+F4 is a key like another.
    type({VK_MENU}, VK_F4);
    pumpFor(100);
    EXPECT_TRUE(scene.closeModes.empty());
    EXPECT_TRUE(scene.IsLoaded());
    scene.Unload();
}

TEST_F(Win32FormsTest, MovesReachTheHandlerWithTheButtonsHeld) {
    struct Moved final : forms::Form {
        void Form_MouseMove(std::int16_t buttons, std::int16_t, float x, float y) override {
            moves.push_back({buttons, x, y});
        }
        struct Move {
            std::int16_t buttons;
            float x, y;
            bool operator==(const Move&) const = default;
        };
        std::vector<Move> moves;
    } form;
    form.setBorderStyle(forms::BorderStyle::None);
    form.setClientArea(0, 0, 100 * tpp, 100 * tpp);
    form.Show();
    PostMessageW(toNative(form.hWnd()), WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    PostMessageW(toNative(form.hWnd()), WM_MOUSEMOVE, MK_LBUTTON | MK_MBUTTON, MAKELPARAM(7, 8));
    ASSERT_TRUE(pumpUntil([&] { return form.moves.size() >= 2; }));
    EXPECT_EQ(form.moves[0], (Moved::Move{0, 5 * tpp, 6 * tpp}));
    EXPECT_EQ(form.moves[1], (Moved::Move{forms::vbLeftButton | forms::vbMiddleButton, 7 * tpp, 8 * tpp}));
    form.Unload();
}

// While the close gate runs a loop of its own (a message box's), a key
// that comes waits until the gate has returned, then reaches the form.
class PumpingGate final : public forms::Form {
public:
    void Form_QueryUnload(std::int16_t& cancel, std::int16_t) override {
        PostMessageW(toNative(hWnd()), WM_KEYDOWN, 'Q', 0);
        pumpFor(50);
        keysInTheGate = keys.size();
        cancel = refuse ? 1 : 0;
    }
    void Form_KeyDown(std::int16_t& keyCode, std::int16_t) override { keys.push_back(keyCode); }
    std::vector<std::int16_t> keys;
    std::size_t keysInTheGate = 99;
    bool refuse = true;
};

TEST_F(Win32FormsTest, AKeyThatComesWhileTheCloseGateRunsReachesTheFormOnceItHasReturned) {
    PumpingGate form;
    form.setBorderStyle(forms::BorderStyle::None);
    form.Show();
    PostMessageW(toNative(form.hWnd()), WM_CLOSE, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return !form.keys.empty(); }));
    EXPECT_EQ(form.keysInTheGate, 0u);
    EXPECT_EQ(form.keys, std::vector<std::int16_t>{'Q'});
    EXPECT_TRUE(form.IsLoaded());
    form.refuse = false;
    form.Unload();
}

TEST_F(Win32FormsTest, KeysOnTheirWayToAFormThatHidGoToTheFormShownBeforeIt) {
    Scene first;
    first.Show();
    Scene second;
    second.Show();
    const ::HWND gone = toNative(second.hWnd());
    second.Unload();
    PostMessageW(gone, WM_KEYDOWN, 'Z', 0);
    ASSERT_TRUE(pumpUntil([&] { return !first.keys.empty(); }));
    EXPECT_EQ(first.keys[0].code, 'Z');
    EXPECT_TRUE(second.keys.empty());
    first.Unload();
}

// A dialog with a caption and a close box.
class Dialog final : public forms::Form {
public:
    Dialog() {
        setBorderStyle(forms::BorderStyle::FixedSingle);
        setCaption("Tukar Kata Laluan");
        setIcon(forms::Picture::fromResource(":/tarv/flyer.ico"));
        setClientArea(1500, 1200, 200 * tpp, 100 * tpp);
        Text1.setText("");
        Command1.setCaption("&Terima");
        Command1.onClick = [this] { ++accepted; };
        Command2.setCaption("&Batal");
        Command2.onClick = [this] { ++cancelled; };
    }
    void Form_QueryUnload(std::int16_t& cancel, std::int16_t mode) override {
        closeModes.push_back(mode);
        cancel = refuseClose ? 1 : 0;
    }
    forms::TextBox Text2{*this, pixels(10, 40, 100, 20), 2};
    forms::TextBox Text1{*this, pixels(10, 10, 100, 20), 0};
    forms::CommandButton Command1{*this, pixels(120, 10, 70, 24), 1};
    forms::CommandButton Command2{*this, pixels(120, 40, 70, 24), 3};
    int accepted = 0, cancelled = 0;
    bool refuseClose = false;
    std::vector<std::int16_t> closeModes;
};

TEST_F(Win32FormsTest, AFramedFormKeepsItsClientAreaAndItsOuterRectangleIsItsGeometry) {
    Dialog dialog;
    dialog.Show();
    const ::HWND window = toNative(dialog.hWnd());
    ::RECT client, outer;
    ::GetClientRect(window, &client);
    ::GetWindowRect(window, &outer);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    EXPECT_EQ(outer.left * tpp, dialog.Left());
    EXPECT_EQ(outer.top * tpp, dialog.Top());
    EXPECT_EQ((outer.right - outer.left) * tpp, dialog.Width());
    EXPECT_EQ((outer.bottom - outer.top) * tpp, dialog.Height());
    EXPECT_GT(dialog.Height(), 100 * tpp) << "the caption is part of the outer size";
    const auto style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
    EXPECT_FALSE(style & WS_THICKFRAME) << "one size";
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0) << "the form's icon";
    wchar_t title[64];
    GetWindowTextW(window, title, 64);
    EXPECT_STREQ(title, L"Tukar Kata Laluan");
    dialog.Unload();
}

TEST_F(Win32FormsTest, TheCloseBoxAsksTheCloseGateWhichMayRefuse) {
    Dialog dialog;
    dialog.refuseClose = true;
    dialog.Show();
    const ::HWND window = toNative(dialog.hWnd());
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return !dialog.closeModes.empty(); }));
    EXPECT_EQ(dialog.closeModes[0], forms::vbFormControlMenu);
    EXPECT_TRUE(dialog.IsLoaded());
    EXPECT_TRUE(IsWindowVisible(window));

    dialog.refuseClose = false;
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(pumpUntil([&] { return !dialog.IsLoaded(); }));
    EXPECT_FALSE(IsWindowVisible(window)) << "unloaded, the form's window hides";
    EXPECT_TRUE(::IsWindow(window)) << "and goes with the form itself";
}

TEST_F(Win32FormsTest, TabFollowsTheTabIndexesAndAnAccessKeyPressesItsButtonAtOnce) {
    Dialog dialog;
    dialog.Show();
    const ::HWND window = toNative(dialog.hWnd());
    SetForegroundWindow(window);
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == window && dialog.Text1.hasFocus(); }))
        << "the control of the lowest tab index has the focus";

    const std::vector<forms::WindowedControl*> order{&dialog.Command1, &dialog.Text2, &dialog.Command2,
                                                     &dialog.Text1};
    for (forms::WindowedControl* next : order) {
        type({}, VK_TAB);
        EXPECT_TRUE(pumpUntil([&] { return next->hasFocus(); })) << "Tab to tab index " << next->TabIndex();
    }
    type({VK_SHIFT}, VK_TAB);
    EXPECT_TRUE(pumpUntil([&] { return dialog.Command2.hasFocus(); })) << "Shift+Tab goes back";

    dialog.Text1.SetFocus();
    ASSERT_TRUE(pumpUntil([&] { return dialog.Text1.hasFocus(); }));
    type({}, 'K');
    type({VK_MENU}, 'T');
    type({}, 'J');
    ASSERT_TRUE(pumpUntil([&] { return dialog.Text1.Text() == "kj"; }));
    EXPECT_EQ(dialog.accepted, 1) << "Alt+T pressed Terima once";
    EXPECT_EQ(dialog.cancelled, 0);

    // Enter presses the button that has the focus.
    dialog.Command2.SetFocus();
    type({}, VK_RETURN);
    EXPECT_TRUE(pumpUntil([&] { return dialog.cancelled == 1; }));

    // Alt+F4 asks a form with a control menu to close, as its close box does.
    type({VK_MENU}, VK_F4);
    ASSERT_TRUE(pumpUntil([&] { return !dialog.closeModes.empty(); }));
    EXPECT_EQ(dialog.closeModes[0], forms::vbFormControlMenu);
    EXPECT_FALSE(dialog.IsLoaded());
}

TEST_F(Win32FormsTest, APasswordStyleSetThroughTheWindowCallsMasksTheBoxWithItsCharacter) {
    Dialog dialog;
    dialog.Show();
    const HWND handle = dialog.Text1.hWnd();
    dialog.Text1.setText("rahsia");
    const std::int32_t style = GetWindowLongA(handle, GWL_STYLE);
    SetWindowLongA(handle, GWL_STYLE, style | ES_PASSWORD);
    SendMessageA(handle, setPasswordChar, '*', 0);

    EXPECT_EQ(dialog.Text1.hWnd(), handle) << "the box keeps its handle";
    EXPECT_EQ(dialog.Text1.Text(), "rahsia") << "and its text";
    EXPECT_EQ(dialog.Text1.displayedText(), "******");
    const ::HWND edit = FindWindowExW(toNative(handle), nullptr, L"EDIT", nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_PASSWORD) << "the edit control masks";
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), L'*');

    SendMessageA(handle, setPasswordChar, 0, 0);
    EXPECT_EQ(dialog.Text1.displayedText(), "rahsia") << "0 shows the text again";
    dialog.Unload();
}

TEST_F(Win32FormsTest, TextsAreUtf8InTheFormsAndWideInTheWindows) {
    Dialog dialog;
    const std::string text = "Kata lalu\xC3\xA9n \xE2\x9C\x93 \xF0\x9F\x94\x91";  // é, ✓ and a key beyond 16 bits
    dialog.setCaption(text);
    dialog.Text1.setText(text);
    dialog.Command1.setCaption(text);
    EXPECT_EQ(dialog.Text1.Text(), text);
    EXPECT_EQ(dialog.Command1.Caption(), text);
    wchar_t title[64];
    GetWindowTextW(toNative(dialog.hWnd()), title, 64);
    EXPECT_STREQ(title, L"Kata lalu\u00E9n \u2713 \U0001F511");
}

TEST_F(Win32FormsTest, ATimerTicksWhileItsFormIsLoaded) {
    Scene scene;
    int ticks = 0;
    forms::Timer timer(scene, 20);
    timer.onTick = [&] { ++ticks; };
    pumpFor(100);
    EXPECT_EQ(ticks, 0) << "not before the form loads";
    scene.Load();
    EXPECT_TRUE(pumpUntil([&] { return ticks >= 3; }));
    scene.Unload();
    const int atUnload = ticks;
    pumpFor(100);
    EXPECT_EQ(ticks, atUnload);
}

// Two picture boxes, one shown through the other's device context.
class Boxes final : public forms::Form {
public:
    Boxes() {
        setBorderStyle(forms::BorderStyle::None);
        setClientArea(0, 0, 200 * tpp, 100 * tpp);
        source.setBorderStyle(forms::BorderStyle::None);
        source.setPicture(forms::Picture::fromResource(":/tarv/frame0.bmp"));
        source.setAutoSize(true);
        destination.setBackColor(oleOf(teal));
        destination.setAutoRedraw(true);
    }
    forms::PictureBox source{*this, pixels(0, 0, 10, 10), 0};
    forms::PictureBox destination{*this, pixels(100, 0, 60, 50), 1};
};

TEST_F(Win32FormsTest, BitBltBetweenPictureBoxesCombinesTheirPixelsAndTheBoxShowsTheResult) {
    Boxes boxes;
    boxes.Show();
    ASSERT_EQ(BitBlt(boxes.destination.hDC(), 0, 0, 20, 20, boxes.source.hDC(), 0, 0, SRCINVERT), 1);
    const ::HWND box = toNative(boxes.destination.hWnd());
    UpdateWindow(box);
    pumpFor(50);
    const forms::PixelBuffer& frame = *forms::BackEndAccess::pixels(boxes.source.picture());
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            wrong += pixelOf(box, 1 + x, 1 + y) != ((frame.row(y)[x] ^ teal) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << "pixels inside the border that are not picture XOR background";
    EXPECT_EQ(pixelOf(box, 30, 30), teal) << "the rest of the box";
    EXPECT_EQ(pixelOf(box, 0, 0), forms::rgbOf(forms::systemColour(6))) << "the one-pixel border";
    boxes.Unload();
}

TEST_F(Win32FormsTest, AMessageHookSeesTheCloseAskedOfAPictureBoxWhichStays) {
    Boxes boxes;
    forms::MessageHook hook(boxes);
    int closes = 0;
    hook.onMessage = [&](std::int32_t message, std::int32_t, std::int32_t, std::int32_t) {
        closes += message == WM_CLOSE;
    };
    hook.setHwndHook(boxes.destination.hWnd());
    hook.setMessage(WM_CLOSE, true);
    boxes.Show();
    PostMessageW(toNative(boxes.destination.hWnd()), WM_CLOSE, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return closes == 1; }));
    EXPECT_TRUE(::IsWindow(toNative(boxes.destination.hWnd())));
    boxes.Unload();
}

TEST_F(Win32FormsTest, AModalFormKeepsInputFromTheOtherFormsUntilItCloses) {
    Scene owner;
    owner.Show();
    Dialog dialog;
    bool ownerBlocked = false;
    forms::Timer closer(dialog, 50);
    closer.onTick = [&] {
        ownerBlocked = !IsWindowEnabled(toNative(owner.hWnd()));
        dialog.Unload();
    };
    dialog.ShowModal();
    EXPECT_TRUE(ownerBlocked);
    EXPECT_TRUE(IsWindowEnabled(toNative(owner.hWnd()))) << "enabled again once the dialog closed";
    EXPECT_FALSE(dialog.IsLoaded());
    owner.Unload();
}

struct Decoration {
    const char* name;
    forms::BorderStyle border;
    bool minButton, maxButton, showInTaskbar;
    LONG_PTR present, absent;  // window style bits
    bool owned;                // an owner keeps it out of the task bar
};

class Decorations : public Win32FormsTest, public ::testing::WithParamInterface<Decoration> {};

TEST_P(Decorations, EachBorderStyleGivesItsWindowStyles) {
    const Decoration& d = GetParam();
    forms::Form form;
    form.setBorderStyle(d.border);
    form.setMinButton(d.minButton);
    form.setMaxButton(d.maxButton);
    form.setShowInTaskbar(d.showInTaskbar);
    form.setClientArea(0, 0, 100 * tpp, 50 * tpp);
    form.Show();
    const ::HWND window = toNative(form.hWnd());
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ(style & d.present, d.present);
    EXPECT_EQ(style & d.absent, 0);
    EXPECT_EQ(GetWindow(window, GW_OWNER) != nullptr, d.owned);
    ::RECT client;
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 50);
    form.Unload();
}

INSTANTIATE_TEST_SUITE_P(
    BorderStyles, Decorations,
    ::testing::Values(
        Decoration{"None", forms::BorderStyle::None, true, true, false, WS_POPUP, WS_CAPTION | WS_THICKFRAME, true},
        Decoration{"FixedSingle", forms::BorderStyle::FixedSingle, true, false, true,
                   WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_THICKFRAME | WS_MAXIMIZEBOX, false},
        Decoration{"Sizable", forms::BorderStyle::Sizable, false, true, true,
                   WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, WS_MINIMIZEBOX, false},
        Decoration{"FixedDialog", forms::BorderStyle::FixedDialog, true, true, false,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32FormsTest, AFormOfAnotherWindowIsOwnedByItAndTopmostWhenAskedThroughSetWindowPos) {
    const ::HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Dialog dialog;
    dialog.setOwner(forms::win32::fromNative(host));
    dialog.Show();
    const ::HWND window = toNative(dialog.hWnd());
    EXPECT_EQ(GetWindow(window, GW_OWNER), host);
    SetWindowPos(dialog.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    dialog.Unload();
    DestroyWindow(host);
}

// A hidden form's picture box put into another window, as the preview
// is put into the host's: it shows its image there.
class Lent final : public forms::Form {
public:
    Lent() {
        setBorderStyle(forms::BorderStyle::None);
        setClientArea(0, 0, 100 * tpp, 100 * tpp);
        Picture1.setBackColor(oleOf(navy));
        Picture1.setPicture(forms::Picture::fromResource(":/tarv/frame0.bmp"));
    }
    forms::PictureBox Picture1{*this, pixels(0, 0, 120, 90), 0};
};

TEST_F(Win32FormsTest, APictureBoxLentToAnotherWindowShowsItsImageThereWhileItsFormStaysHidden) {
    const ::HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 200, 200, 150, 120, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    Lent form;
    form.Load();
    const HWND box = form.Picture1.hWnd();
    ASSERT_NE(SetParent(box, forms::win32::fromNative(host)), 0);
    ShowWindow(toNative(box), SW_SHOW);
    UpdateWindow(toNative(box));
    pumpFor(50);
    EXPECT_FALSE(IsWindowVisible(toNative(form.hWnd())));
    const forms::PixelBuffer& frame = *forms::BackEndAccess::pixels(form.Picture1.picture());
    EXPECT_EQ(pixelOf(host, 1 + 40, 1 + 30), frame.row(30)[40] & 0xFFFFFF) << "the picture inside the border";
    EXPECT_EQ(pixelOf(host, 110, 80), navy) << "the box's background beyond the picture";

    form.Picture1.setBackColor(oleOf(maroon));
    UpdateWindow(toNative(box));
    pumpFor(50);
    EXPECT_EQ(pixelOf(host, 110, 80), maroon) << "a change shows at once where the box is";
    form.Unload();
    DestroyWindow(host);
}

}  // namespace

}  // namespace tarv::test
