#pragma once

#include <string>

namespace tarv {

// The encoded password in the settings store; empty text when none is set.
std::string readStoredPassword();

// Stores the encoded password; empty text removes the protection. False when
// it could not be stored.
bool writeStoredPassword(const std::string& encoded);

}  // namespace tarv
