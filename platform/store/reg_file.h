#pragma once

// Reads the registry export text format ("Windows Registry Editor Version
// 5.00" or "REGEDIT4") into the keys of HKEY_CURRENT_USER. Lines that cannot
// be understood are skipped and listed, so that one bad line costs the user
// only that line.

#include "platform/store/reg_value_types.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QByteArray;

namespace tarv {

struct RegKeyData {
    std::map<std::string, RegValueData> values;  // by case-folded name, "" = default
};

struct RegFileProblem {
    int line = 0;  // 1-based, the first line of a continued entry; 0 for the whole file
    std::string reason;
};

// The limits of the registry itself: deeper paths and longer names cannot
// exist in it, so a file that holds them is at fault.
inline constexpr std::size_t maxKeyDepth = 512;
inline constexpr std::size_t maxKeyNameChars = 255;
inline constexpr std::size_t maxValueNameChars = 16383;
// A registry file larger than this is not read at all.
inline constexpr std::size_t maxRegFileBytes = std::size_t{4} << 20;
// Problems kept beyond this many are only counted.
inline constexpr std::size_t maxKeptProblems = 10;

// The keys of one file, as a tree: every operation costs time in proportion
// to the length of the path it is given, whatever the tree holds.
class RegFileContents {
public:
    RegFileContents();
    ~RegFileContents();
    RegFileContents(RegFileContents&&) noexcept;
    RegFileContents& operator=(RegFileContents&&) noexcept;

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

    // The first problems found, and how many more there were.
    void AddProblem(RegFileProblem problem);
    // A line that was skipped, and why.
    void AddProblem(int line, std::string_view reason);
    const std::vector<RegFileProblem>& Problems() const { return problems_; }
    std::size_t MoreProblems() const { return moreProblems_; }

private:
    struct Node;
    std::unique_ptr<Node> root_;
    std::vector<RegFileProblem> problems_;
    std::size_t moreProblems_ = 0;
};

// The registry compares names the way Unicode case folding does.
std::string foldRegistryName(std::string_view name);

// Accepts UTF-8 (with or without byte-order mark) and UTF-16 with a
// byte-order mark, as regedit writes it.
RegFileContents parseRegFile(const QByteArray& bytes);

// A missing file gives no keys and no problems. The file is read without
// blocking, and only when it is a regular file of at most maxRegFileBytes.
RegFileContents readRegFile(const std::filesystem::path& file);

}  // namespace tarv
