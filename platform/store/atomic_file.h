#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarv {

// Replaces `file` with exactly `bytes`: the bytes go into a new owner-only
// file beside it, which is flushed to disk and then renamed over the old
// one. A reader sees the old file or the new one, never a part; a failure at
// any step leaves the old file as it was and no new file behind. Missing
// folders above the file are created owner-only. On failure `error` says why.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace tarv
