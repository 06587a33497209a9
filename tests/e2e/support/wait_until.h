#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace tarv::e2e {

// Long enough for a loaded two-core machine running many tests at once: a
// wait that runs out is a fault of the program, never a verdict on speed.
inline constexpr std::chrono::seconds generousTimeout{30};

// Polls the condition until it holds; fails naming what was awaited.
::testing::AssertionResult waitUntil(const std::function<bool()>& condition, const std::string& what,
                                     std::chrono::milliseconds timeout = generousTimeout);

void sleepFor(std::chrono::milliseconds duration);

}  // namespace tarv::e2e
