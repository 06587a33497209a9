// The seams between the program and its platform are installed once, by
// start-up or by a test, before anything uses them.
#pragma once

namespace tarv {

// Says which seam was used before it was installed and aborts: a bug of
// start-up or of a test, never a state to run on in.
[[noreturn]] void nothingInstalled(const char* seam);

template <typename Seam>
Seam& installedOrAbort(Seam* seam, const char* name) {
    if (!seam) nothingInstalled(name);
    return *seam;
}

}  // namespace tarv
