// Colours as forms give them: 0x00BBGGRR, or 0x800000NN for system
// colour NN.
#pragma once

#include <cstdint>

namespace tarv::forms {

using OleColor = std::uint32_t;

inline constexpr OleColor systemColour(std::uint8_t index) { return 0x80000000u | index; }

}  // namespace tarv::forms
