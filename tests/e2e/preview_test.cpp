// The preview as a host sees it: the host creates a window of its own, runs
// "tarv /P <window>", watches the flyer inside it and stops it by asking
// the box to close or by destroying its window.
#include "tests/assets/asset_paths.h"
#include "tests/assets/dib_reader.h"
#include "tests/e2e/support/desktop_scale.h"
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/screen_pixels.h"
#include "tests/e2e/support/x_input.h"
#include "tests/support/case_name.h"

#include <X11/Xatom.h>

#include <chrono>
#include <string>
#include <vector>

namespace tarv::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The bound the host may rely on: the program ends at its next tick, a
// tick is 200 ms, and the rest is slack for a loaded machine.
constexpr milliseconds endBound{400};

constexpr int frameWidth = 85, frameHeight = 78;
// The box's single border, one pixel on each side.
constexpr int border = 1;

const test::DibPixels& frame(int k) {
    static const std::vector<test::DibPixels> frames = [] {
        std::vector<test::DibPixels> all;
        for (int i = 0; i < 8; ++i)
            all.push_back(
                test::readBmp(test::picture(("frame" + std::to_string(i) + ".bmp").c_str())).pixels);
        return all;
    }();
    return frames.at(static_cast<std::size_t>(k));
}

// What the box's inner area shows: a frame's index, all black, or neither.
constexpr int allBlack = -1, somethingElse = -2;

int shownFrame(const ScreenImage& inner) {
    const Rect& area = inner.area();
    const auto same = [&](int x, int y, test::Rgb want) {
        const Rgb got = inner.at(area.x + x, area.y + y);
        return got.r == want.r && got.g == want.g && got.b == want.b;
    };
    bool black = true;
    for (int y = 0; y < area.height && black; ++y)
        for (int x = 0; x < area.width && black; ++x) black = same(x, y, {});
    if (black) return allBlack;
    for (int k = 0; k < 8; ++k) {
        bool match = true;
        for (int y = 0; y < area.height && match; ++y)
            for (int x = 0; x < area.width && match; ++x) match = same(x, y, frame(k).at(x, y));
        if (match) return k;
    }
    return somethingElse;
}

class PreviewTest : public DisplayTest {
protected:
    // A window of the host's own, mapped, white inside.
    Window createHost(Rect place) {
        const Window window =
            XCreateSimpleWindow(dpy(), x().root(), place.x, place.y, static_cast<unsigned>(place.width),
                                static_cast<unsigned>(place.height), 0, 0, 0xFFFFFF);
        XMapWindow(dpy(), window);
        XSync(dpy(), False);
        hostPlace = place;
        return window;
    }

    std::vector<Window> childrenOf(Window window) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree(dpy(), window, &root, &parent, &children, &count))
            result.assign(children, children + count);
        if (children) XFree(children);
        return result;
    }

    // Starts the preview in the host and waits for its box to be shown there.
    TarvRun& startPreview(Window host, const Environment& environment = {}) {
        TarvRun& run = launch({"/P", std::to_string(host)}, environment);
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto children = childrenOf(host);
                if (children.size() == 1 && x().viewable(children.front())) box = children.front();
                return box != 0 || !run.running();
            },
            "the preview's box to appear in the host's window"));
        return run;
    }

    // The box's inner area on the screen, clipped to the host.
    Rect innerArea() const {
        return {hostPlace.x + border, hostPlace.y + border,
                std::min(frameWidth, hostPlace.width - 2 * border),
                std::min(frameHeight, hostPlace.height - 2 * border)};
    }

    // Frames as the box shows them, each change once, until `count` have
    // been seen or the program ends.
    std::vector<int> framesSeen(TarvRun& run, std::size_t count) {
        std::vector<int> seen;
        waitUntil(
            [&] {
                for (int poll = 0; poll < 25 && seen.size() < count; ++poll) {
                    const int shown = shownFrame(ScreenImage::grab(dpy(), innerArea()));
                    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
                    sleepFor(milliseconds(1));
                }
                return seen.size() >= count || !run.running();
            },
            "the box to show frames");
        return seen;
    }

    void sendCloseRequest(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(dpy(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy(), window, False, NoEventMask, &event);
        XSync(dpy(), False);
    }

    // The program ends with status 0 within the host's bound of the moment
    // given.
    void expectEndsInTime(TarvRun& run, Clock::time_point since) {
        const auto status = run.waitForExit();
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - since);
        EXPECT_EQ(status, 0);
        EXPECT_LE(took.count(), endBound.count()) << "ms to the end";
    }

    Rect hostPlace;
    Window box = 0;
};

TEST_F(PreviewTest, TheBoxCoversTheHostsClientAreaAsItsChildAndLeavesFocusAndInputAlone) {
    const Window host = createHost({50, 40, 152, 112});
    XSetInputFocus(dpy(), host, RevertToParent, CurrentTime);
    TarvRun& run = startPreview(host);
    ASSERT_NE(box, 0u) << run.errorOutput();

    EXPECT_EQ(x().geometryInRoot(box), (Rect{50, 40, 152, 112}));
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    ASSERT_TRUE(XQueryTree(dpy(), box, &root, &parent, &children, &count));
    if (children) XFree(children);
    EXPECT_EQ(parent, host);

    // A click into the box takes neither the focus nor a grab.
    movePointerTo(dpy(), {100, 80});
    clickButton(dpy());
    XSync(dpy(), False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy(), &focus, &revert);
    EXPECT_EQ(focus, host);
    EXPECT_FALSE(x().keyboardGrabbedElsewhere());
    EXPECT_FALSE(x().pointerGrabbedElsewhere());
    EXPECT_TRUE(run.running());
}

TEST_F(PreviewTest, TheBoxStaysBlackUntilTheFirstTickAndThenShowsTheFramesInOrder) {
    const Window host = createHost({50, 40, 152, 112});
    TarvRun& run = startPreview(host);
    ASSERT_NE(box, 0u) << run.errorOutput();

    const std::vector<int> seen = framesSeen(run, 11);
    EXPECT_EQ(seen, (std::vector<int>{allBlack, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // Outside the frame the box is black to its border.
    const ScreenImage rest = ScreenImage::grab(
        dpy(), {50 + border + frameWidth, 40 + border, 152 - 2 * border - frameWidth, 112 - 2 * border});
    EXPECT_EQ(rest.count([](Rgb p) { return p.r || p.g || p.b; }), 0);
}

// A desktop that asks Qt programs to draw larger changes nothing: one
// flyer, unscaled at the top left as the saver shows its pictures, never
// a scaled or tiled one.
class ScaledPreviewTest : public PreviewTest, public ::testing::WithParamInterface<DesktopScale> {};

TEST_P(ScaledPreviewTest, TheBoxShowsOneUnscaledFlyerAtItsTopLeft) {
    setDesktopScale(dpy(), GetParam());
    const Window host = createHost({50, 40, 304, 224});
    TarvRun& run = startPreview(host, GetParam().environment);
    ASSERT_NE(box, 0u) << run.errorOutput();
    EXPECT_EQ(x().geometryInRoot(box), (Rect{50, 40, 304, 224}));

    const std::vector<int> seen = framesSeen(run, 3);
    EXPECT_EQ(seen, (std::vector<int>{allBlack, 0, 1}));
    const ScreenImage rightOfTheFlyer = ScreenImage::grab(
        dpy(), {50 + border + frameWidth, 40 + border, 304 - 2 * border - frameWidth, 224 - 2 * border});
    const ScreenImage belowTheFlyer =
        ScreenImage::grab(dpy(), {50 + border, 40 + border + frameHeight, frameWidth, 224 - 2 * border - frameHeight});
    EXPECT_EQ(rightOfTheFlyer.count([](Rgb p) { return p.r || p.g || p.b; }), 0);
    EXPECT_EQ(belowTheFlyer.count([](Rgb p) { return p.r || p.g || p.b; }), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledPreviewTest, ::testing::ValuesIn(someDesktopScales()), test::caseName);

TEST_F(PreviewTest, AHostSmallerThanAFrameShowsTheFrameCutAtTheRightAndBottom) {
    const Window host = createHost({50, 40, 60, 50});
    TarvRun& run = startPreview(host);
    ASSERT_NE(box, 0u) << run.errorOutput();
    EXPECT_EQ(x().geometryInRoot(box), (Rect{50, 40, 60, 50}));

    // The inner area shows the top-left 58 x 48 pixels of each frame.
    const std::vector<int> seen = framesSeen(run, 3);
    EXPECT_EQ(seen, (std::vector<int>{allBlack, 0, 1}));
    // Nothing of the box lies outside the host.
    const ScreenImage around = ScreenImage::grab(dpy(), {110, 40, 20, 60});
    EXPECT_EQ(around.count([](Rgb p) { return p.r || p.g || p.b; }), 0);
}

TEST_F(PreviewTest, ACloseRequestToTheBoxTakesItOutOfTheHostAndEndsTheProgram) {
    const Window host = createHost({50, 40, 152, 112});
    TarvRun& run = startPreview(host);
    ASSERT_NE(box, 0u) << run.errorOutput();
    ASSERT_EQ(framesSeen(run, 2), (std::vector<int>{allBlack, 0}));

    const auto sent = Clock::now();
    sendCloseRequest(box);
    expectEndsInTime(run, sent);
    EXPECT_TRUE(childrenOf(host).empty());
    EXPECT_EQ(run.errorOutput(), "");
    // The host's window itself is left as it was.
    EXPECT_TRUE(x().viewable(host));
}

TEST_F(PreviewTest, DestroyingTheHostEndsTheProgramQuietly) {
    const Window host = createHost({50, 40, 152, 112});
    TarvRun& run = startPreview(host);
    ASSERT_NE(box, 0u) << run.errorOutput();
    ASSERT_EQ(framesSeen(run, 2), (std::vector<int>{allBlack, 0}));

    const auto destroyed = Clock::now();
    XDestroyWindow(dpy(), host);
    XSync(dpy(), False);
    expectEndsInTime(run, destroyed);
    EXPECT_EQ(run.errorOutput(), "");
}

struct MissingHost {
    const char* name;
    std::vector<std::string> arguments;  // after "/P"; "dead" names a destroyed window
};

void PrintTo(const MissingHost& c, std::ostream* os) { *os << c.name; }

class PreviewWithoutHostTest : public PreviewTest, public ::testing::WithParamInterface<MissingHost> {};

TEST_P(PreviewWithoutHostTest, ShowsNothingAndEndsAtTheFirstTick) {
    std::vector<std::string> arguments{"/P"};
    for (const std::string& argument : GetParam().arguments) {
        if (argument != "dead") {
            arguments.push_back(argument);
            continue;
        }
        const Window gone = createHost({50, 40, 152, 112});
        XDestroyWindow(dpy(), gone);
        XSync(dpy(), False);
        arguments.push_back(std::to_string(gone));
    }
    x().watchTopLevelMaps();
    TarvRun& run = launch(arguments);
    // From the moment the program began: the test's own set-up and fork
    // before it are no part of its time.
    expectEndsInTime(run, run.startedAt());
    EXPECT_EQ(run.errorOutput(), "");
    EXPECT_EQ(x().topLevelMapsSeen(), 0);
}

INSTANTIATE_TEST_SUITE_P(Handles, PreviewWithoutHostTest,
                         ::testing::Values(MissingHost{"NoHandle", {}}, MissingHost{"Zero", {"0"}},
                                           MissingHost{"DeadWindow", {"dead"}}),
                         test::caseName);

}  // namespace
}  // namespace tarv::e2e
