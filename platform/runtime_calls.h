// The language runtime's services that forms use: the beep, the message
// box, the time of day, the random numbers, the flush and the end of the
// program. Each forwards to the installed RuntimeServices.
#pragma once

#include "platform/runtime_services.h"

#include <string>

namespace tarv {

inline constexpr std::int32_t vbOKOnly = 0;
inline constexpr std::int32_t vbCritical = 16;

inline void Beep() { runtimeServices().Beep(); }

inline std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    return runtimeServices().MsgBox(prompt, buttons, title);
}

// The time of day: seconds since midnight, with fraction.
inline double SecondsSinceMidnight() { return runtimeServices().SecondsSinceMidnight(); }

// The next pseudo-random number, 0 <= r < 1.
inline float Rnd() { return runtimeServices().Rnd(); }

// Makes sure the display server has every request so far, such as those
// that give the screen back, before the program ends.
inline void Flush() { runtimeServices().Flush(); }

inline void End() { runtimeServices().End(); }

}  // namespace tarv
