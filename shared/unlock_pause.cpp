#include "shared/unlock_pause.h"

#include <algorithm>
#include <cmath>

namespace tarv {

namespace {

constexpr double firstWaitSeconds = 1;
constexpr double longestWaitSeconds = 30;
constexpr double secondsPerDay = 86400;

}  // namespace

void UnlockPause::Refused(double now) {
    // Counting stops where the wait no longer grows.
    if (WaitAfter(refusals_) < longestWaitSeconds) ++refusals_;
    refusedAt_ = now;
}

bool UnlockPause::Waiting(double now) const {
    if (refusals_ == 0) return false;
    double elapsed = now - refusedAt_;
    // The clock starts again at midnight. A clock set back ends the wait
    // rather than prolonging it for most of a day.
    if (elapsed < 0) elapsed += secondsPerDay;
    return elapsed < WaitAfter(refusals_);
}

double UnlockPause::WaitAfter(int refusals) {
    if (refusals <= 0) return 0;
    return std::min(longestWaitSeconds, firstWaitSeconds * std::exp2(std::min(refusals - 1, 30)));
}

}  // namespace tarv
