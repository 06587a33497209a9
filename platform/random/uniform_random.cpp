#include "platform/random/uniform_random.h"

namespace tarv {

float UniformRandom::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    const std::uint32_t bits = (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
    // The top 24 bits fill a float's mantissa exactly: a plain conversion of
    // all 32 bits could round up to 1.0.
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

}  // namespace tarv
