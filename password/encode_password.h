#pragma once

#include <string>

namespace tarv {

// The one-way encoding in which a password is stored and compared (UTF-8 in
// and out). Empty text gives empty text. Otherwise the text is upper-cased
// one character for one and cut to its first 20 characters, so texts that
// agree there, letter case aside, encode alike; the result is always 20
// characters with codes 33 to 126. Takes about 0.2 s on purpose, to make
// guessing slow.
//
// Should the hash itself fail (out of memory), the result is a text that no
// successful encoding, no stored password and no other failed encoding can
// equal, so a password check fails closed; EncodingFailed() tells it apart.
std::string EncodePassword(std::string text);

// True for the result of an encoding that failed: never store it.
bool EncodingFailed(const std::string& encoded);

}  // namespace tarv
