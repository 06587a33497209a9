#pragma once

#include <filesystem>

namespace tarv::test {

// The assets folder of the source tree, set by the build.
inline std::filesystem::path assetsDir() { return TARV_ASSETS_DIR; }
inline std::filesystem::path picture(const char* name) { return assetsDir() / "pictures" / name; }
inline std::filesystem::path icon(const char* name) { return assetsDir() / "icons" / name; }

}  // namespace tarv::test
