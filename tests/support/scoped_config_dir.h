#pragma once

#include <gtest/gtest.h>
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarv::test {

// Points XDG_CONFIG_HOME, and the registry and the settings store with it,
// at a fresh temporary folder for its lifetime, so the registry file and the
// settings files are the test's own.
class ScopedConfigDir {
public:
    ScopedConfigDir();
    ~ScopedConfigDir();
    ScopedConfigDir(const ScopedConfigDir&) = delete;
    ScopedConfigDir& operator=(const ScopedConfigDir&) = delete;

    std::filesystem::path path() const;
    // Writes the registry file (tarv/registry.reg) with exactly these bytes.
    void writeRegistry(std::string_view bytes) const;

private:
    TempDir dir_;
    std::optional<std::string> previous_;
    std::filesystem::path previousRegistry_;
    std::filesystem::path previousSettings_;
};

// A table of cases, each run in a configuration folder of its own.
template <class Case>
class ConfigDirCaseTest : public ::testing::TestWithParam<Case> {
protected:
    ScopedConfigDir config_;
};

void writeFile(const std::filesystem::path& file, std::string_view bytes);
// The file's bytes, or empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace tarv::test
