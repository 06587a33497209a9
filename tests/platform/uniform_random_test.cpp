#include "platform/random/uniform_random.h"

#include <gtest/gtest.h>

namespace tarv {
namespace {

TEST(UniformRandomTest, DrawsUniformNumbersBelowOne) {
    UniformRandom generator;
    double sum = 0;
    int tenths[10] = {};
    const int draws = 1'000'000;
    for (int i = 0; i < draws; ++i) {
        const float r = generator.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        sum += r;
        ++tenths[static_cast<int>(r * 10)];
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
    for (int count : tenths) EXPECT_NEAR(count, draws / 10, draws / 100);
}

}  // namespace
}  // namespace tarv
