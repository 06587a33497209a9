#include "tests/support/scoped_config_dir.h"

#include "password/data_files.h"
#include "platform/store/registry.h"
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tarv::test {

ScopedConfigDir::ScopedConfigDir() {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous_ = old;
    ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    previousRegistry_ = registryFilePath();
    previousSettings_ = settingsFolder();
    setRegistryFile(registryFileIn(dir_.path()));
    setSettingsFolder(dir_.path());
}

ScopedConfigDir::~ScopedConfigDir() {
    setRegistryFile(previousRegistry_);
    setSettingsFolder(previousSettings_);
    if (previous_) {
        ::setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

std::filesystem::path ScopedConfigDir::path() const { return dir_.path(); }

void ScopedConfigDir::writeRegistry(std::string_view bytes) const {
    EXPECT_EQ(registryFilePath(), path() / "tarv" / "registry.reg");
    std::filesystem::create_directories(registryFilePath().parent_path());
    writeFile(registryFilePath(), bytes);
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tarv::test
