#pragma once

// How the full-screen saver ends, for the host that waits for it: 0 when a
// person closed it (after the password when it asked for one), this
// status when it ended without being closed (its X connection broke, or
// it could not hold the input). A host that started a lock starts it again
// for any end but 0.

namespace tarv {

inline constexpr int saverEndedUnclosedStatus = 3;

}  // namespace tarv
