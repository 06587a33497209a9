#pragma once

// Reads the registry export text format ("Windows Registry Editor Version
// 5.00" or "REGEDIT4") into the keys of HKEY_CURRENT_USER. Lines that cannot
// be understood are skipped and listed, so that one bad line costs the user
// only that line.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QByteArray;

namespace tarv {

struct RegValueData {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;  // as the A calls hand it out (UTF-8 text)
};

struct RegKeyData {
    std::map<std::string, RegValueData> values;  // by case-folded name, "" = default
};

struct RegFileProblem {
    int line = 0;  // 1-based, the first line of a continued entry
    std::string reason;
};

class RegFileContents {
public:
    // `path` is below HKEY_CURRENT_USER ("" for the root itself), components
    // separated by backslashes; letter case does not matter.
    const RegKeyData* FindKey(std::string_view path) const;
    static const RegValueData* FindValue(const RegKeyData& key, std::string_view name);

    // Adds the key and every key above it, as the registry has no key without
    // its parent.
    RegKeyData& AddKey(std::string_view path);
    // Removes the key together with the keys below it.
    void RemoveKey(std::string_view path);
    static void SetValue(RegKeyData& key, std::string_view name, RegValueData value);
    static void RemoveValue(RegKeyData& key, std::string_view name);

    std::vector<RegFileProblem> problems;

private:
    std::map<std::string, RegKeyData> keys_;  // by case-folded path
};

// The registry compares names the way Unicode case folding does.
std::string FoldRegistryName(std::string_view name);

// Accepts UTF-8 (with or without byte-order mark) and UTF-16 with a
// byte-order mark, as regedit writes it.
RegFileContents ParseRegFile(const QByteArray& bytes);

// A missing file gives no keys and no problems.
RegFileContents ReadRegFile(const std::filesystem::path& file);

}  // namespace tarv
