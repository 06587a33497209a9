#include "platform/forms/back_end.h"

namespace tarv::forms {

std::uint32_t rgbOf(OleColor colour) {
    if (colour & 0x80000000u) {
        const std::uint32_t index = colour & 0xFFu;
        return index <= 24 ? formsBackEnd().systemColour(static_cast<int>(index)) & 0xFFFFFFu : 0;
    }
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace tarv::forms
