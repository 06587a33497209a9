// Start-up as a user or the host sees it: which switches open the saver
// window, a second instance, and a host handle that does not fit.
#include "tests/e2e/support/display_test.h"
#include "tests/support/case_name.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace tarv::e2e {
namespace {

using StartupTest = DisplayTest;

// A command line that must end with status 0 and map no window. The arguments go to the program as
// they stand, blanks included.
struct QuietSwitch {
    const char* name;
    std::vector<std::string> arguments;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace; a
// failing case is then printed by its name instead of as raw bytes.
void PrintTo(const QuietSwitch& c, std::ostream* os) { *os << c.name; }

class QuietSwitchTest : public DisplayTest, public ::testing::WithParamInterface<QuietSwitch> {};

TEST_P(QuietSwitchTest, EndsAtOnceWithoutAWindow) {
    // Watching starts before the launch, so that even a window mapped briefly and gone again by
    // the exit is counted.
    x().watchTopLevelMaps();
    TarvRun& run = launch(GetParam().arguments);
    EXPECT_EQ(run.waitForExit(), 0) << run.errorOutput();
    EXPECT_EQ(x().topLevelMapsSeen(), 0);
}

// A dash in place of the slash, a leading blank, or "/S" as the third argument behind Qt's own
// options: none of these may open the saver.
INSTANTIATE_TEST_SUITE_P(Switches, QuietSwitchTest,
                         ::testing::Values(QuietSwitch{"None", {}}, QuietSwitch{"DashS", {"-S"}},
                                           QuietSwitch{"BlankBeforeSlashS", {" /S"}},
                                           QuietSwitch{"QtOptionsBeforeSlashS",
                                                       {"-platform", "offscreen", "/S"}}),
                         test::caseName);

TEST_F(StartupTest, LowerCaseSlashSMapsOneWindowCoveringTheScreen) {
    x().watchTopLevelMaps();
    TarvRun& saver = launch({"/s"});
    // The wait also ends when the program has exited, so a failed start is told at once by the
    // size check below, with the program's error output, and not by a timeout.
    ASSERT_TRUE(
        waitUntil([&] { return !x().mappedTopLevelsTitled(saverCaption).empty() || !saver.running(); },
                  "the saver window to be mapped"));
    const auto windows = x().mappedTopLevelsTitled(saverCaption);
    // Fatal on purpose: front() on an empty vector below would be undefined.
    ASSERT_EQ(windows.size(), 1u) << saver.errorOutput();
    EXPECT_EQ(x().geometryInRoot(windows.front()), (Rect{0, 0, 800, 600}));
    EXPECT_EQ(x().windowClass(windows.front()), "tarv");
    // The list above holds only windows mapped now under the saver's title; this count also
    // catches one with another title or one already gone.
    EXPECT_EQ(x().topLevelMapsSeen(), 1);
    EXPECT_TRUE(saver.running());
}

TEST_F(StartupTest, SecondSaverEndsAtOnceWhileTheFirstRuns) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    // Begun only after the first saver is up, so its own window is not counted and the 0 below
    // speaks of the second alone.
    x().watchTopLevelMaps();
    TarvRun& second = launch({"/S"});
    EXPECT_EQ(second.waitForExit(), 0) << second.errorOutput();
    EXPECT_EQ(x().topLevelMapsSeen(), 0);
    EXPECT_EQ(x().mappedTopLevelsTitled(saverCaption).size(), 1u);
    EXPECT_TRUE(saver().running());
}

// The program under another file name (a link to the same executable, as a
// host may install it) is still the same program: a saver started through
// one name keeps the saver of the other from starting a second time.
TEST_F(StartupTest, SecondSaverUnderAnotherNameEndsAtOnce) {
    // The process id keeps test processes running at the same time from using the same link name.
    // A hard link must lie on the same file system as its target, which the same directory
    // provides.
    const std::filesystem::path linked = programBesideTarv("tarv-linked-" + std::to_string(::getpid()));
    std::error_code error;
    std::filesystem::create_hard_link(programBesideTarv("tarv"), linked, error);
    if (error) GTEST_SKIP() << "cannot link the program beside itself: " << error.message();
    // Removes the link at the end of the test, also when an ASSERT returns early. It is declared
    // before the second run and so destroyed after it. When linking fails, the skip returns before
    // this exists, and a file already bearing that name is left alone.
    struct Unlink {
        std::filesystem::path path;
        ~Unlink() { std::filesystem::remove(path); }
    } unlink{linked};

    ASSERT_NO_FATAL_FAILURE(startSaver());
    x().watchTopLevelMaps();
    // Built directly because launch() is given only arguments and an environment, while this run
    // needs another program path.
    TarvRun second(linked, displayName(), {"/S"});
    EXPECT_EQ(second.waitForExit(), 0) << second.errorOutput();
    EXPECT_EQ(x().topLevelMapsSeen(), 0);
    EXPECT_EQ(x().mappedTopLevelsTitled(saverCaption).size(), 1u);
    EXPECT_TRUE(saver().running());
}

// Another client's window that looks like a running saver, as far as it can
// without being one.
struct Impostor {
    const char* name;
    bool saversClass;  // WM_CLASS "tarv"
    bool livePid;      // _NET_WM_PID of a live process on this host (the test's own)
};

void PrintTo(const Impostor& c, std::ostream* os) { *os << c.name; }

class ImpostorTest : public DisplayTest, public ::testing::WithParamInterface<Impostor> {
protected:
    // Sets every property before mapping, so the window already carries its full likeness when it
    // first becomes visible.
    Window mapImpostor() {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        const Window window = XCreateWindow(dpy(), x().root(), 0, 0, 100, 100, 0, CopyFromParent, InputOutput,
                                            CopyFromParent, CWOverrideRedirect, &attributes);
        // The title is stored both as the old WM_NAME and as the UTF-8 _NET_WM_NAME, so a search
        // by either one finds the impostor.
        XStoreName(dpy(), window, saverCaption);
        const Atom utf8 = XInternAtom(dpy(), "UTF8_STRING", False);
        XChangeProperty(dpy(), window, XInternAtom(dpy(), "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(saverCaption), std::strlen(saverCaption));
        if (GetParam().saversClass) {
            XClassHint hint{const_cast<char*>("tarv"), const_cast<char*>("tarv")};
            XSetClassHint(dpy(), window, &hint);
        }
        if (GetParam().livePid) {
            // Zeroed and filled to one byte less than its size, so strlen() finds an end even if
            // the host name is cut.
            char host[256] = {};
            ::gethostname(host, sizeof host - 1);
            XChangeProperty(dpy(), window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(host), std::strlen(host));
            // Xlib reads format 32 data as an array of long, even where long has 64 bits; passing
            // a pid_t's address would make it read past the value.
            const long pid = ::getpid();
            XChangeProperty(dpy(), window, XInternAtom(dpy(), "_NET_WM_PID", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        }
        XMapWindow(dpy(), window);
        XSync(dpy(), False);
        return window;
    }
};

TEST_P(ImpostorTest, DoesNotKeepTheSaverFromStarting) {
    const Window impostor = mapImpostor();
    // The impostor must be visible before the launch, or the saver could start without ever having
    // met it.
    ASSERT_TRUE(waitUntil([&] { return x().viewable(impostor); }, "the impostor to be mapped"));
    TarvRun& run = launch({"/S"});
    // Two windows bear the title here: the impostor and the saver. An early exit ends the wait as
    // well, and the grab check below then fails.
    ASSERT_TRUE(
        waitUntil([&] { return x().mappedTopLevelsTitled(saverCaption).size() == 2 || !run.running(); },
                  "the saver window to be mapped beside the impostor"))
        << run.errorOutput();
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere() && x().pointerGrabbedElsewhere(); },
                          "the saver to grab the keyboard and the pointer"));
    EXPECT_TRUE(run.running());
}

INSTANTIATE_TEST_SUITE_P(Windows, ImpostorTest,
                         ::testing::Values(Impostor{"TitleOnly", false, false},
                                           Impostor{"TitleClassAndALiveProcess", true, true}),
                         test::caseName);

struct BadHandle {
    const char* name;
    std::vector<std::string> arguments;
    // Text the error line must contain: the handle as it was passed, such as 2147483648, one above
    // the largest 32-bit value 2147483647.
    const char* badText;
};

void PrintTo(const BadHandle& c, std::ostream* os) { *os << c.name; }

class BadHandleTest : public DisplayTest, public ::testing::WithParamInterface<BadHandle> {};

TEST_P(BadHandleTest, PrintsOneLineNamingItAndFails) {
    x().watchTopLevelMaps();
    TarvRun& run = launch(GetParam().arguments);
    const auto status = run.waitForExit();
    // An empty status means no exit was seen; dereferencing it below would be undefined, so the
    // test stops here.
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    const std::string error = run.errorOutput();
    // One newline, found at the very end, rules out a second line even if that one were
    // unterminated.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(error.ends_with("\n")) << error;
    EXPECT_NE(error.find(GetParam().badText), std::string::npos) << error;
    EXPECT_EQ(x().topLevelMapsSeen(), 0);
}

// Just past either end of the 32-bit range, as the host would pass them.
INSTANTIATE_TEST_SUITE_P(
    OutsideInt32, BadHandleTest,
    ::testing::Values(BadHandle{"PreviewTooLarge", {"/P", "99999999999"}, "99999999999"},
                      BadHandle{"PreviewJustAboveMax", {"/p", "2147483648"}, "2147483648"},
                      BadHandle{"ChangePasswordJustBelowMin", {"/A", "-2147483649"}, "-2147483649"}),
    test::caseName);

struct NoX11 {
    const char* name;
    Environment environment;
    const char* namedInTheError;
};

void PrintTo(const NoX11& c, std::ostream* os) { *os << c.name; }

class NoX11Test : public DisplayTest, public ::testing::WithParamInterface<NoX11> {};

TEST_P(NoX11Test, SaverRefusesWithOneLineAndFails) {
    // The changed environment goes to the launched program only; the test keeps its own connection
    // and can still count windows on the real display.
    x().watchTopLevelMaps();
    TarvRun& run = launch({"/S"}, GetParam().environment);
    const auto status = run.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    // By the shell's convention a death by signal reads as 128 plus its number, 134 for SIGABRT,
    // so an abort inside Qt does not pass as a refusal.
    EXPECT_LT(*status, 128) << "ended by a signal";
    const std::string error = run.errorOutput();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find(GetParam().namedInTheError), std::string::npos) << error;
    EXPECT_EQ(x().topLevelMapsSeen(), 0);
}

// The first two cases choose a Qt platform other than X11; the last two leave the platform alone
// and take away the display it would connect to.
INSTANTIATE_TEST_SUITE_P(
    Environments, NoX11Test,
    ::testing::Values(NoX11{"OffscreenPlatform", {{"QT_QPA_PLATFORM", "offscreen"}}, "offscreen"},
                      NoX11{"WaylandPlatform", {{"QT_QPA_PLATFORM", "wayland"}}, "wayland"},
                      NoX11{"DisplayWithoutServer", {{"DISPLAY", ":9731"}}, ":9731"},
                      NoX11{"NoDisplay", {{"DISPLAY", ""}}, "DISPLAY"}),
    test::caseName);

}  // namespace
}  // namespace tarv::e2e
