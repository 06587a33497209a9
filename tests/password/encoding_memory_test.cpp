// The encoding with too little address space for its hash, as a small
// limit (prlimit --as) or a full machine leaves it.
#include "password/encode_password.h"
#include "tests/password/address_space.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tarv {
namespace {

// Encodes twice with too little address space for the hash and exits 0 when
// both results are failures that differ.
[[noreturn]] void EncodeWithoutMemory() {
    test::limitAddressSpaceToWhatIsUsedAnd(test::tooLittleForTheHash);
    const std::string first = EncodePassword("secret");
    const std::string second = EncodePassword("secret");
    std::_Exit(encodingFailed(first) && encodingFailed(second) && first != second ? 0 : 1);
}

// Out of memory, the encoding must not give anything a password check could
// accept: not a valid encoding, and not the same text twice.
TEST(EncodePasswordDeathTest, FailsClosedWithoutMemory) {
    EXPECT_EXIT(EncodeWithoutMemory(), ::testing::ExitedWithCode(0), "");
}

// With the memory set aside first, encodings still succeed, again and
// again, once no more could be had.
[[noreturn]] void EncodeFromTheReserve() {
    if (!reserveEncodingMemory()) std::_Exit(3);
    test::limitAddressSpaceToWhatIsUsedAnd(test::tooLittleForTheHash);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (EncodePassword("rahsia") != "R=<j;dAt~o#(!<<o,5GK") std::_Exit(4);
    }
    std::_Exit(0);
}

TEST(EncodePasswordDeathTest, RunsFromItsReserveWithoutMoreMemory) {
    EXPECT_EXIT(EncodeFromTheReserve(), ::testing::ExitedWithCode(0), "");
}

// Where the memory cannot be had, setting it aside says so, and the
// encoding still fails closed.
[[noreturn]] void ReserveWithoutMemory() {
    test::limitAddressSpaceToWhatIsUsedAnd(test::tooLittleForTheHash);
    if (reserveEncodingMemory()) std::_Exit(3);
    std::_Exit(encodingFailed(EncodePassword("rahsia")) ? 0 : 4);
}

TEST(EncodePasswordDeathTest, ReserveTellsWhenTheMemoryCannotBeHad) {
    EXPECT_EXIT(ReserveWithoutMemory(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tarv
