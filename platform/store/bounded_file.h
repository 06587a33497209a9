#pragma once

// Reading a small settings file without ever blocking: a FIFO, a device or a
// file that grows without end under the name of a settings file must not
// stop the program before its window is up.

#include <cstddef>
#include <filesystem>
#include <string>

namespace tarv {

struct BoundedFile {
    bool exists = false;  // false: no such file, which is no fault
    std::string problem;  // why an existing file was not read; empty when it was
    std::string bytes;
};

// Opens without blocking, reads only a regular file (a symbolic link to one
// is followed) and only up to `maxBytes`; a larger file is not read at all.
BoundedFile readBoundedFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace tarv
