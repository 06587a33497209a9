// The language runtime's services that forms use: the beep, the message
// box, the time of day, the random numbers and the end of the program.
// Each forwards to the installed System.
#pragma once

#include "platform/system.h"

#include <string>

namespace tarv {

inline constexpr std::int32_t vbOKOnly = 0;
inline constexpr std::int32_t vbCritical = 16;

inline void Beep() { system().Beep(); }

inline std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    return system().MsgBox(prompt, buttons, title);
}

// The time of day: seconds since midnight, with fraction.
inline double SecondsSinceMidnight() { return system().SecondsSinceMidnight(); }

// The next pseudo-random number, 0 <= r < 1.
inline float Rnd() { return system().Rnd(); }

inline void End() { system().End(); }

}  // namespace tarv
