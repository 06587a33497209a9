#pragma once

#include <filesystem>
#include <string>

namespace tarv::e2e {

// The file's text, or empty when it cannot be read.
std::string readText(const std::filesystem::path& path);

}  // namespace tarv::e2e
