#pragma once

// A key of the test's own in the user's registry, with values written and
// read through the system's own calls, so that the store's calls are
// checked against what the registry really holds. The key is removed with
// everything below it when the fixture ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarv::test {

class ScratchRegistryKey {
public:
    // HKEY_CURRENT_USER\Software\<name>-<process id>.
    explicit ScratchRegistryKey(const std::string& name);
    ~ScratchRegistryKey();
    ScratchRegistryKey(const ScratchRegistryKey&) = delete;
    ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

    // Below HKEY_CURRENT_USER.
    const std::string& path() const { return path_; }
    // The key's name below Software.
    std::string name() const;

    void setDword(const std::string& subKey, const std::string& value, std::uint32_t number);
    void setString(const std::string& subKey, const std::string& value, const std::wstring& text);
    void setBytes(const std::string& subKey, const std::string& value, std::uint32_t type,
                  const std::vector<std::uint8_t>& bytes);
    // The value as stored, when it is a REG_SZ.
    std::optional<std::wstring> string(const std::string& subKey, const std::string& value) const;

private:
    std::string path_;
};

}  // namespace tarv::test
