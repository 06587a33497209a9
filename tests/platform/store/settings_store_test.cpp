#include "platform/store/settings_store.h"

#include "tests/support/case_name.h"
#include "tests/support/scoped_config_dir.h"
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarv {
namespace {

constexpr const char* app = "Tavuni";
constexpr const char* section = "Tarv Screen Saver";

struct FileState {
    unsigned mode;
    ino_t inode;
};

FileState stateOf(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return {static_cast<unsigned>(st.st_mode & 07777), st.st_ino};
}

std::string everyPrintableCharacter() {
    std::string text;
    for (char c = 32; c <= 126; ++c) text += c;
    return "@" + text + " ünï ";  // QSettings treats a leading @ specially
}

class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path IniFile() const { return config_.path() / "Tavuni.ini"; }
    test::ScopedConfigDir config_;
};

TEST_F(SettingsStoreTest, RoundTripInAnOwnerOnlyFile) {
    ASSERT_TRUE(SaveSetting(app, section, "Katalaluan", everyPrintableCharacter()));
    ASSERT_TRUE(SaveSetting(app, "Other", "Katalaluan", "second"));
    EXPECT_EQ(GetSetting(app, section, "Katalaluan", "none"), everyPrintableCharacter());
    EXPECT_EQ(GetSetting(app, "Other", "Katalaluan", "none"), "second");
    EXPECT_EQ(GetSetting(app, section, "Missing", "none"), "none");
    EXPECT_EQ(stateOf(IniFile()).mode, 0600u);
    // QSettings writes the space of the section name as %20.
    EXPECT_NE(test::readFile(IniFile()).find("[Tarv%20Screen%20Saver]"), std::string::npos);
}

TEST_F(SettingsStoreTest, ReplacesAWiderFileWithAnOwnerOnlyOne) {
    test::writeFile(IniFile(), "[Tarv Screen Saver]\nKeep=kept\n");
    ASSERT_EQ(::chmod(IniFile().c_str(), 0644), 0);
    const FileState before = stateOf(IniFile());
    EXPECT_EQ(GetSetting(app, section, "Keep", ""), "kept");  // written by hand, with spaces

    ASSERT_TRUE(SaveSetting(app, section, "Katalaluan", "new"));
    const FileState after = stateOf(IniFile());
    EXPECT_EQ(after.mode, 0600u);
    EXPECT_NE(after.inode, before.inode);  // replaced, not rewritten in place
    EXPECT_EQ(GetSetting(app, section, "Keep", ""), "kept");
    EXPECT_EQ(GetSetting(app, section, "Katalaluan", ""), "new");
}

TEST_F(SettingsStoreTest, MissingFileReadsAsDefaultAndStaysMissing) {
    EXPECT_EQ(GetSetting(app, section, "Katalaluan", "dflt"), "dflt");
    EXPECT_FALSE(std::filesystem::exists(IniFile()));
}

TEST_F(SettingsStoreTest, WithoutAFolderNothingIsReadOrWritten) {
    test::writeFile(IniFile(), "[Tarv Screen Saver]\nKatalaluan=abc\n");
    setSettingsFolder({});
    EXPECT_EQ(GetSetting(app, section, "Katalaluan", "none"), "none");
    EXPECT_FALSE(SaveSetting(app, section, "Katalaluan", "x"));
    EXPECT_EQ(test::readFile(IniFile()), "[Tarv Screen Saver]\nKatalaluan=abc\n");
}

TEST_F(SettingsStoreTest, AppNameCannotLeaveTheConfigFolder) {
    EXPECT_FALSE(SaveSetting("../Tavuni", section, "Katalaluan", "x"));
    EXPECT_FALSE(SaveSetting("a/b", section, "Katalaluan", "x"));
    EXPECT_FALSE(std::filesystem::exists(config_.path().parent_path() / "Tavuni.ini"));
}

// Values as the store writes them come back unchanged, and quietly.
struct RoundTrip {
    const char* name;
    const char* value;
};

using SettingsRoundTrip = test::ConfigDirCaseTest<RoundTrip>;

TEST_P(SettingsRoundTrip, ReadsBackWhatItWrote) {
    ASSERT_TRUE(SaveSetting(app, section, "Katalaluan", GetParam().value));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GetSetting(app, section, "Katalaluan", "none"), GetParam().value);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsRoundTrip,
    ::testing::Values(RoundTrip{"Empty", ""}, RoundTrip{"Plain", "plain"}, RoundTrip{"At", "@"},
                      RoundTrip{"DoubleAt", "@@x"}, RoundTrip{"LooksLikeAString", "@String(x)"},
                      RoundTrip{"LooksLikeAVariant", "@Variant(x)"}, RoundTrip{"Comma", "a,b"},
                      RoundTrip{"Semicolon", "x;y"}, RoundTrip{"BlanksAtBothEnds", " both ends "},
                      RoundTrip{"Quotes", "q\"uo\"te"}, RoundTrip{"Backslashes", "back\\slash\\"},
                      RoundTrip{"EqualsSign", "="}, RoundTrip{"Hash", "#x"}, RoundTrip{"Brackets", "[x]"},
                      RoundTrip{"PercentEscape", "%20"}, RoundTrip{"NonAscii", "ünï"},
                      RoundTrip{"Tab", "tab\there"}),
    test::caseName);

// Files written by hand: what the store can read for certain it reads, what
// it cannot is told on one line, with the line it is on, and reads as the
// default.
struct HandWritten {
    const char* name;
    std::string file;
    const char* value;  // null: the default
    const char* told;   // part of the one line on standard error, or null
};

void PrintTo(const HandWritten& c, std::ostream* os) { *os << c.name; }

class SettingsHandWritten : public SettingsStoreTest, public ::testing::WithParamInterface<HandWritten> {};

TEST_P(SettingsHandWritten, ReadOrTold) {
    test::writeFile(IniFile(), GetParam().file);
    ::testing::internal::CaptureStderr();
    const std::string first = GetSetting(app, section, "Katalaluan", "none");
    const std::string again = GetSetting(app, section, "Katalaluan", "none");
    const std::vector<std::string> reports = test::Lines(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(first, GetParam().value ? GetParam().value : "none");
    EXPECT_EQ(again, first);
    if (GetParam().told) {
        ASSERT_EQ(reports.size(), 1u) << "told once, however often it is read";
        EXPECT_NE(reports[0].find(IniFile().string()), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(GetParam().told), std::string::npos) << reports[0];
    } else {
        EXPECT_TRUE(reports.empty()) << reports.front();
    }
}

const std::u16string utf16 = u"\uFEFF[Tarv Screen Saver]\r\nKatalaluan=abc\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsHandWritten,
    ::testing::Values(
        HandWritten{"Spaces", "[Tarv Screen Saver]\n  Katalaluan =  abc  \n", "abc", nullptr},
        HandWritten{"Escaped", "[Tarv%20Screen%20Saver]\nKatalaluan=\"a\\\"b, c\"\n", "a\"b, c", nullptr},
        HandWritten{"Comment", "; mine\n[Tarv Screen Saver]\nKatalaluan=abc ; old: xyz\n", "abc", nullptr},
        HandWritten{"LastWins",
                    "[Tarv Screen Saver]\nKatalaluan=old\n[Other]\nKatalaluan=no\n"
                    "[Tarv Screen Saver]\nKatalaluan=new\n",
                    "new", nullptr},
        HandWritten{"GeneralSection", "[General]\nTarv%20Screen%20Saver\\Katalaluan=abc\n", "abc", nullptr},
        HandWritten{"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF[Tarv Screen Saver]\r\nKatalaluan=abc\r\n", "abc",
                    nullptr},
        HandWritten{"KeyIsCaseSensitive", "[Tarv Screen Saver]\nkatalaluan=abc\n", nullptr, nullptr},
        HandWritten{"List", "[Tarv Screen Saver]\nKatalaluan=a, b\n", nullptr, ":2: the value of Katalaluan"},
        HandWritten{"TypedValue", "[Tarv Screen Saver]\nKatalaluan=@ByteArray(abc)\n", nullptr,
                    "typed value"},
        HandWritten{"UnknownEscape", "[Tarv Screen Saver]\nKatalaluan=a\\x41\n", nullptr, "unknown escape"},
        HandWritten{"OpenQuote", "[Tarv Screen Saver]\nKatalaluan=\"abc\n", nullptr, "closing quote"},
        HandWritten{"Utf16", std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2),
                    nullptr, "not UTF-8"},
        HandWritten{"BrokenLineElsewhere", "[Other\n[Tarv Screen Saver]\nKatalaluan=abc\n", "abc", ":1: "},
        HandWritten{"Oversized",
                    "[Tarv Screen Saver]\nKatalaluan=abc\n" + std::string(maxSettingsFileBytes, ';'), nullptr,
                    "larger than"}),
    test::caseName);

}  // namespace
}  // namespace tarv
