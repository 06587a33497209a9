// X errors as a program sees them: failed requests inside a trap are the
// trap's business and print nothing; any other failed request, the
// program's own or Qt's, prints one line and the program goes on.
#include "tests/e2e/support/display_test.h"
#include "tests/e2e/support/private_environment.h"
#include "tests/support/scoped_config_dir.h"
#include "tests/support/temp_dir.h"

#include <algorithm>

namespace tarv::e2e {
namespace {

// One run of the probe. The name serves twice: as the probe's argument, where it picks the
// scenario, and as the test's name.
struct ErrorCase {
    const char* name;
    const char* traps;       // what the probe's traps said, one line each
    // Newlines are counted, so this is the exact number of lines on standard error, not a minimum;
    // gc-of-qt expects three.
    int reportedLines;       // lines on stderr
    const char* reportSays;  // text of the report, when there is one
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class XErrorTest : public DisplayTest, public ::testing::WithParamInterface<ErrorCase> {};

// Runs the probe as a child with a private home and both outputs sent to files, then compares
// those files with the case. The exit status 0 shows that the program outlived its X error.
TEST_P(XErrorTest, TrapsTakeTheirErrorsAndOthersPrintOneLine) {
    const ErrorCase& c = GetParam();
    test::TempDir home;
    ChildOptions options;
    options.argv = {X_ERROR_PROBE, c.name};
    options.environment = privateEnvironment(home.path(), displayName());
    options.stdoutPath = home.path() / "stdout.txt";
    options.stderrPath = home.path() / "stderr.txt";
    ChildProcess probe(options);

    // The wait comes before the reads, because the files are complete once the probe has ended.
    EXPECT_EQ(probe.waitForExit(generousTimeout), 0);
    const std::string stderrText = test::readFile(options.stderrPath);
    // The whole output is compared: inner-fails must give "failed\nok\nwent on\n". The closing
    // "went on" shows that the probe got past the failed request.
    EXPECT_EQ(test::readFile(options.stdoutPath), std::string(c.traps) + "went on\n") << stderrText;
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), c.reportedLines) << stderrText;
    if (c.reportedLines > 0) {
        EXPECT_NE(stderrText.find(c.reportSays), std::string::npos) << stderrText;
    }
}

// Reports are matched by substring, so a case pins as much of the line as it gives: "untrapped"
// includes the trailing "(8.0)", its Qt counterpart leaves it open.
INSTANTIATE_TEST_SUITE_P(
    Requests, XErrorTest,
    ::testing::Values(
        ErrorCase{"untrapped", "", 1,
                  "tarv: X error BadWindow (invalid Window parameter) in X_MapWindow (8.0)"},
        ErrorCase{"untrapped-of-qt", "", 1,
                  "tarv: X error BadWindow (invalid Window parameter) in X_MapWindow"},
        ErrorCase{"vanishing-of-qt", "", 0, ""}, ErrorCase{"vanishing-gc-of-qt", "", 0, ""},
        ErrorCase{"vanishing-pixmap-of-qt", "", 0, ""},
        ErrorCase{"gc-of-qt", "", 3, "BadDrawable (invalid Pixmap or Window parameter) in X_CreateGC"},
        ErrorCase{"another-clients-gone-window-of-qt", "", 0, ""},
        ErrorCase{"watch-own-window", "", 1,
                  "tarv: X error BadMatch (invalid parameter attributes) in X_SetInputFocus"},
        ErrorCase{"watch-gone-window-of-another-client", "", 0, ""},
        ErrorCase{"vanishing-pixmap-then-own-pixmap", "", 1,
                  "BadPixmap (invalid Pixmap parameter) in X_FreePixmap"},
        ErrorCase{"vanishing-pixmap-then-own-pixmap-of-qt", "", 1,
                  "BadPixmap (invalid Pixmap parameter) in X_FreePixmap"},
        ErrorCase{"trapped", "failed\n", 0, ""}, ErrorCase{"trapped-then-untrapped", "", 1, "X_UnmapWindow"},
        ErrorCase{"before-the-trap", "ok\n", 1, "X_MapWindow"},
        ErrorCase{"inner-fails", "failed\nok\n", 0, ""}, ErrorCase{"outer-fails", "ok\nfailed\n", 0, ""}),
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores in a parameter name, so "gc-of-qt"
        // becomes "gc_of_qt". Two cases that differ just in "-" and "_" would collide.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
}  // namespace tarv::e2e
