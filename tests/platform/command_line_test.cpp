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

}  // namespace
}  // namespace tarv
