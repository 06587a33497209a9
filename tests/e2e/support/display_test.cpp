#include "tests/e2e/support/display_test.h"

#include "tests/e2e/support/screen_pixels.h"

namespace tarv::e2e {

namespace {
const std::filesystem::path screenshotDir = TARV_E2E_SCREENSHOT_DIR;
}

void DisplayTest::SetUp() {
    server_ = std::make_unique<XvfbServer>(serverOptions());
    client_ = std::make_unique<XClient>(server_->displayName());
}

void DisplayTest::TearDown() {
    if (HasFailure()) {
        if (client_) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string label = std::string(info->test_suite_name()) + "." + info->name();
            for (char& c : label)
                if (c == '/') c = '_';
            std::cerr << "screenshot: " << saveScreenshot(label) << "\n";
        }
        for (auto& run : runs_) std::cerr << "stderr of a tarv run:\n" << run->errorOutput();
    }
    runs_.clear();
    client_.reset();
    server_.reset();
}

TarvRun& DisplayTest::launch(const std::vector<std::string>& arguments, const Environment& extraEnvironment) {
    runs_.push_back(std::make_unique<TarvRun>(displayName(), arguments, extraEnvironment));
    return *runs_.back();
}

TarvRun& DisplayTest::launchBesideTarv(const std::string& program, const std::vector<std::string>& arguments,
                                       const Environment& extraEnvironment) {
    runs_.push_back(
        std::make_unique<TarvRun>(programBesideTarv(program), displayName(), arguments, extraEnvironment));
    return *runs_.back();
}

TarvRun& DisplayTest::launchUnder(const std::vector<std::string>& runUnder,
                                  const std::vector<std::string>& arguments,
                                  const Environment& extraEnvironment) {
    std::vector<std::string> all(runUnder.begin() + 1, runUnder.end());
    all.push_back(programBesideTarv("tarv").string());
    all.insert(all.end(), arguments.begin(), arguments.end());
    runs_.push_back(std::make_unique<TarvRun>(runUnder.front(), displayName(), all, extraEnvironment));
    return *runs_.back();
}

void DisplayTest::startSaver(const Environment& extraEnvironment, const std::vector<std::string>& runUnder) {
    saver_ = runUnder.empty() ? &launch({"/S"}, extraEnvironment)
                              : &launchUnder(runUnder, {"/S"}, extraEnvironment);
    std::vector<Window> windows;
    ASSERT_TRUE(waitUntil(
        [&] {
            windows = x().mappedTopLevelsTitled(saverCaption);
            return !windows.empty() || !saver_->running();
        },
        "the saver window to be mapped"));
    ASSERT_FALSE(windows.empty()) << "tarv /S ended without a window; stderr:\n" << saver_->errorOutput();
    saverWindow_ = windows.front();
    ASSERT_TRUE(waitUntil([&] { return x().keyboardGrabbedElsewhere() && x().pointerGrabbedElsewhere(); },
                          "the saver to grab the keyboard and the pointer"));
}

void DisplayTest::waitForWindow(const char* title, Window& window) {
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto found = x().mappedTopLevelsTitled(title);
            window = found.empty() ? 0 : found.front();
            return window != 0;
        },
        std::string("a window titled ") + title));
}

::testing::AssertionResult DisplayTest::waitForFocus(Window window) {
    return waitUntil([&] { return x().hasInputFocus(window); }, "the window to take the keyboard focus");
}

std::filesystem::path DisplayTest::saveScreenshot(const std::string& label) {
    std::filesystem::create_directories(screenshotDir);
    const auto path = screenshotDir / (label + ".ppm");
    XWindowAttributes root{};
    XGetWindowAttributes(dpy(), x().root(), &root);
    ScreenImage::grab(dpy(), {0, 0, root.width, root.height}).writePpm(path);
    return path;
}

}  // namespace tarv::e2e
