// Placing forms and looking for windows.
#pragma once

#include <cstdint>
#include <string>

namespace tarv {

namespace forms {
class Form;
}

// Moves a loaded form to the middle of the screen. Half twips stay: the
// arithmetic is single precision and nothing rounds to whole twips.
void CenterForm(forms::Form& form);

// -1 when no top-level window has this caption, 0 when one has.
std::int16_t WindowAbsent(const std::string& caption);

}  // namespace tarv
