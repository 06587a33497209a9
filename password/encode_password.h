#pragma once

#include <string>

namespace tarv {

// The one-way encoding in which a password is stored and compared (UTF-8 in
// and out). Empty text gives empty text. Otherwise the text is upper-cased
// one character for one and cut to its first 20 characters, so texts that
// agree there, letter case aside, encode alike; the result is always 20
// characters with codes 33 to 126. Takes about 0.3 s and 128 MiB on
// purpose, to make guessing slow. The same on every platform.
//
// Should the hash itself fail (out of memory), the result is a text that no
// successful encoding, no stored password and no other failed encoding can
// equal, so a password check fails closed; encodingFailed() tells it apart.
std::string EncodePassword(std::string text);

// True for the result of an encoding that failed: never store it, and never
// take it for a wrong password, since nothing was checked.
bool encodingFailed(const std::string& encoded);

// Sets aside, for the rest of the run, the memory every later encoding
// needs, so that a password check cannot fail for want of it. False when
// that memory cannot be had now: a lock must not start then.
bool reserveEncodingMemory();

// The memory every encoding needs, in MiB.
int encodingMemoryMiB();

}  // namespace tarv
