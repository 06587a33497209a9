#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace tarv {
namespace {

TEST(CommandLine, IsTheArgumentsAfterTheProgramJoinedByBlanks) {
    char program[] = "tarv";
    char first[] = "/p";
    char second[] = "1234";
    char* argv[] = {program, first, second, nullptr};
    setCommandLine(3, argv);
    EXPECT_EQ(Command(), "/p 1234");
    setCommandLine(1, argv);
    EXPECT_EQ(Command(), "");
    setCommandLine("/c:1234");
    EXPECT_EQ(Command(), "/c:1234");
}

// The forms in which Windows' display settings and its shell start a
// saver, and what start-up then reads as the argument text.
TEST(CommandLine, OfAWindowsCommandLineIsWhatFollowsTheProgramsPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\WINDOWS\\system32\\tarv.scr /s", "/s"},
        {"\"C:\\Program Files\\Tarv\\tarv.scr\" /S", "/S"},
        {"\"C:\\Program Files\\Tarv\\tarv.scr\"  /p 1234", "/p 1234"},
        {"tarv.scr /c:1234", "/c:1234"},
        {"tarv.scr\t/a 852", "/a 852"},
        {"\"C:\\x y\\tarv.scr\"", ""},
        {"tarv.scr", ""},
        {"tarv.scr   ", ""},
        {"\"C:\\x y\\tarv.scr\"/S", ""},
        {"\"C:\\x y\\tarv.scr\"x /S", "/S"},
        {"\"C:\\unclosed /S", ""},
        {"", ""},
    };
    for (const auto& [commandLine, argumentText] : cases)
        EXPECT_EQ(argumentTextOf(commandLine), argumentText) << commandLine;
}

}  // namespace
}  // namespace tarv
