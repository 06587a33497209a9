#pragma once

#include <filesystem>

namespace tarv {

// Makes sure `file` exists and only its owner may read or write it, creating
// missing folders above it (owner-only, as the XDG rules ask). Call it before
// writing anything private: a writer that replaces the file atomically copies
// the old file's permissions, so the new content never sits in a file others
// can read. False when the file cannot be made private; then write nothing.
bool makeOwnerOnlyFile(const std::filesystem::path& file);

// Creates the folder and any missing folders above it, owner-only. True when
// the folder exists afterwards.
bool makeOwnerOnlyFolder(const std::filesystem::path& folder);

}  // namespace tarv
