// The program-wide variables through which the forms talk. One record for
// the whole run; every member starts as zero or empty text, nothing resets
// it and nothing stores it beyond the run.
#pragma once

#include "platform/window_types.h"
#include "shared/unlock_pause.h"

#include <cstdint>
#include <string>

namespace tarv {

struct SharedState {
    // Results of platform calls that nothing reads.
    std::int32_t lastResult = 0;
    // The encoded password; empty means that no password is set.
    std::string pwd;
    // Outcome of the last unlock attempt: -1 right, 0 wrong.
    std::int16_t pwdOk = 0;
    // The host's use-password flag; non-zero asks for protection.
    std::int16_t usePwd = 0;
    // Mouse moves counted by the saver window in its current window of time.
    std::int16_t moves = 0;
    // -1 while the preview runs inside the host's window.
    std::int16_t previewOn = 0;
    // The host window given after /P or /A.
    std::int32_t hHost = 0;
    // The host window's geometry in pixels.
    RECT rcHost;
    // Twips per screen pixel.
    std::int16_t tppX = 0;
    std::int16_t tppY = 0;
    // The wait after refused passwords: the unlock dialog starts it, the
    // saver window's close gate keeps to it.
    UnlockPause unlockPause;
};

inline SharedState shared;

}  // namespace tarv
