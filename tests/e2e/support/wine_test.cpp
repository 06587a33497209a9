#include "tests/e2e/support/wine_test.h"

#include "tests/e2e/support/private_environment.h"
#include "tests/e2e/support/wait_until.h"

#include <fstream>
#include <sstream>

namespace tarv::e2e {

namespace {

using std::chrono::milliseconds;

std::string readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    // Wine's console writes CR LF.
    std::erase(all, '\r');
    return all;
}

}  // namespace

void WineTest::SetUp() {
    const char* build = std::getenv("TARV_WINDOWS_BUILD_DIR");
    if (build == nullptr || *build == '\0') GTEST_SKIP() << "TARV_WINDOWS_BUILD_DIR names no Windows build";
    build_ = build;
    ASSERT_TRUE(std::filesystem::is_directory(build_ / "wine-prefix"))
        << "no Wine prefix in " << build_ << " (scripts/build-windows.sh makes it)";
    ServerOptions options;
    options.windowManager = true;
    server_ = std::make_unique<XvfbServer>(options);
    environment_ = privateEnvironment(files_.path() / "home", server_->displayName());
    environment_["WINEPREFIX"] = (build_ / "wine-prefix").string();
    environment_["WINEARCH"] = "win64";
    environment_["WINEDEBUG"] = "-all";
    environment_["WINEDLLOVERRIDES"] = "mscoree,mshtml=";
    // One server for the test's programs, so that each starts in a tenth of
    // a second; it goes, and everything it ran with it, in TearDown.
    ChildProcess wineServer({{"wineserver", "-p"}, environment_});
    ASSERT_EQ(wineServer.waitForExit(generousTimeout), 0) << "wineserver -p";
    serverStarted_ = true;
    client_ = std::make_unique<XClient>(server_->displayName());
}

void WineTest::TearDown() {
    for (auto& program : programs_) program->stop(milliseconds(500));
    programs_.clear();
    if (serverStarted_) {
        ChildProcess kill({{"wineserver", "-k"}, environment_});
        kill.waitForExit(generousTimeout);
        ChildProcess wait({{"wineserver", "-w"}, environment_});
        wait.waitForExit(generousTimeout);
    }
    client_.reset();
    server_.reset();
}

std::filesystem::path WineTest::testProgram(const std::string& name) const {
    return build_ / "tests" / "e2e" / "wine" / (name + ".exe");
}

std::string WineTest::windowsPath(const std::filesystem::path& path) {
    std::string text = "Z:" + std::filesystem::absolute(path).string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

ChildProcess& WineTest::startWindowsProgram(const std::filesystem::path& program,
                                            const std::vector<std::string>& arguments) {
    const auto output = files_.path() / ("output" + std::to_string(outputs_.size()));
    ChildOptions options{{"wine", program.string()}, environment_, output, files_.path() / "wine-errors"};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    programs_.push_back(std::make_unique<ChildProcess>(options));
    outputs_.push_back(output);
    return *programs_.back();
}

std::string WineTest::runWindowsProgram(const std::filesystem::path& program,
                                        const std::vector<std::string>& arguments) {
    ChildProcess& run = startWindowsProgram(program, arguments);
    EXPECT_TRUE(run.waitForExit(generousTimeout).has_value()) << program << " did not end";
    return outputOf(run);
}

std::string WineTest::outputOf(const ChildProcess& program) const {
    for (std::size_t i = 0; i < programs_.size(); ++i)
        if (programs_[i].get() == &program) return readWhole(outputs_[i]);
    return {};
}

::testing::AssertionResult WineTest::waitForLine(const ChildProcess& program, const std::string& line) {
    const auto holds = [&] {
        std::istringstream lines(outputOf(program));
        for (std::string got; std::getline(lines, got);)
            if (got == line) return true;
        return false;
    };
    ::testing::AssertionResult result = waitUntil(holds, "the line \"" + line + "\"");
    if (!result) result << "; the output was:\n" << outputOf(program);
    return result;
}

void WineTest::runXdotool(const std::vector<std::string>& arguments) {
    ChildOptions options{{"xdotool"}, environment_};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    ChildProcess xdotool(options);
    ASSERT_EQ(xdotool.waitForExit(generousTimeout), 0) << "xdotool " << arguments.front();
}

void WineTest::pressKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"key", "--delay", "50"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    runXdotool(arguments);
}

void WineTest::typeText(const std::string& text) { runXdotool({"type", "--delay", "50", text}); }

void WineTest::clickAt(int x, int y) {
    runXdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void WineTest::moveTo(int x, int y) { runXdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

void WineTest::waitForWindow(const std::string& title, Rect& area) {
    std::vector<Window> windows;
    ASSERT_TRUE(waitUntil(
        [&] {
            windows = x().mappedTopLevelsTitled(title);
            return !windows.empty();
        },
        "a window titled \"" + title + "\""));
    area = x().geometryInRoot(windows.front());
}

std::string WineTest::reg(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"reg"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ChildOptions options{{"wine"}, environment_, files_.path() / "reg-output"};
    options.argv.insert(options.argv.end(), all.begin(), all.end());
    ChildProcess run(options);
    EXPECT_TRUE(run.waitForExit(generousTimeout).has_value()) << "wine reg " << arguments.front();
    return readWhole(files_.path() / "reg-output");
}

}  // namespace tarv::e2e
