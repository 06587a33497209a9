// The runtime's pseudo-random generator: uniform single-precision numbers
// with 0 <= r < 1, from a fixed initial state, so every run draws the same
// sequence.
#pragma once

#include <cstdint>

namespace tarv {

class UniformRandom {
public:
    // The next number of the sequence, never 1.0.
    float next();

private:
    // PCG32 (permuted congruential generator), fixed initial state.
    std::uint64_t state_ = 0x853C49E6748FEA9Bull;
};

}  // namespace tarv
