#pragma once

#include <cstdint>

namespace tarv::draw {

// A small generator with a fixed seed (xorshift32): the scattered details
// of the pictures come out the same on every run and every machine.
class FixedRandom {
public:
    explicit FixedRandom(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 8) / double(1u << 24); }

private:
    std::uint32_t state_;
};

}  // namespace tarv::draw
