#include "platform/store/reg_file.h"

#include "platform/store/bounded_file.h"
#include "platform/store/reg_value_types.h"

#include <QString>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <variant>

namespace tarv {

namespace {

constexpr std::string_view header5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view header4 = "REGEDIT4";

// Value types whose hex form holds text; version 5.00 files write that text
// as UTF-16LE, REGEDIT4 files as the ANSI bytes themselves.
constexpr std::array<std::uint32_t, 3> textTypes = {REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ};

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

enum class Root { CurrentUser, Other, Unknown };

Root rootNamed(std::string_view name) {
    // Longer than any root's name: not worth folding.
    if (name.size() > 32) return Root::Unknown;
    const std::string folded = foldRegistryName(name);
    for (const char* alias : {"hkey_current_user", "hkcu"}) {
        if (folded == alias) return Root::CurrentUser;
    }
    for (const char* other : {"hkey_classes_root", "hkcr", "hkey_local_machine", "hklm", "hkey_users", "hku",
                              "hkey_performance_data", "hkey_current_config", "hkcc", "hkey_dyn_data"}) {
        if (folded == other) return Root::Other;
    }
    return Root::Unknown;
}

// Characters, not bytes: the names are UTF-8.
std::size_t charCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Why a key path (below the root) cannot name a key of the registry, or
// nothing when it can.
std::optional<std::string> keyPathFault(std::string_view path) {
    std::size_t depth = 0;
    for (std::size_t start = 0;;) {
        const auto sep = path.find('\\', start);
        const std::string_view name = path.substr(start, sep == std::string_view::npos ? sep : sep - start);
        if (name.empty()) return "empty key name in the path";
        if (charCount(name) > maxKeyNameChars) {
            return "key name longer than " + std::to_string(maxKeyNameChars) + " characters";
        }
        if (++depth > maxKeyDepth) return "key path deeper than " + std::to_string(maxKeyDepth) + " levels";
        if (sep == std::string_view::npos) return std::nullopt;
        start = sep + 1;
    }
}

// Reads a quoted string with \" and \\ escapes starting at s[0] == '"'.
// On success `rest` is what follows the closing quote.
std::optional<std::string> readQuoted(std::string_view s, std::string_view& rest) {
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            rest = s.substr(i + 1);
            return out;
        }
        if (c == '\\') {
            if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\')) {
                return std::nullopt;
            }
            out += s[++i];
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> readHexNumber(std::string_view s, std::size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    std::uint32_t n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

std::optional<std::vector<std::uint8_t>> readHexBytes(std::string_view s) {
    std::vector<std::uint8_t> bytes;
    s = trim(s);
    if (!s.empty() && s.back() == ',') s.remove_suffix(1);  // before a continuation
    while (!s.empty()) {
        const auto comma = s.find(',');
        const auto byte = readHexNumber(trim(s.substr(0, comma)), 2);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        if (comma == std::string_view::npos) break;
        s = s.substr(comma + 1);
        if (trim(s).empty()) return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> utf16LeToUtf8(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    const QByteArray utf8 = QString::fromUtf16(units.data(), units.size()).toUtf8();
    return std::vector<std::uint8_t>(utf8.begin(), utf8.end());
}

struct ValueLine {
    std::string name;
    std::optional<RegValueData> value;  // empty: the line deletes the value
};

// Parses `"Name"=data` or `@=data`; the result or the reason it failed.
std::variant<ValueLine, std::string> parseValueLine(std::string_view line, bool version5) {
    ValueLine parsed;
    std::string_view rest;
    if (line.front() == '@') {
        rest = line.substr(1);
    } else {
        auto name = readQuoted(line, rest);
        if (!name) return std::string("value name not closed by a quote");
        parsed.name = std::move(*name);
        if (charCount(parsed.name) > maxValueNameChars) {
            return "value name longer than " + std::to_string(maxValueNameChars) + " characters";
        }
    }
    rest = trim(rest);
    if (rest.empty() || rest.front() != '=') return std::string("'=' expected after the value name");
    const std::string_view data = trim(rest.substr(1));

    if (data == "-") return parsed;
    RegValueData value;
    if (!data.empty() && data.front() == '"') {
        std::string_view after;
        auto text = readQuoted(data, after);
        if (!text || !trim(after).empty()) return std::string("bad string data");
        value.type = REG_SZ;
        value.data.assign(text->begin(), text->end());
        value.data.push_back(0);
    } else if (data.starts_with("dword:")) {
        const auto number = readHexNumber(data.substr(6), 8);
        if (!number) return std::string("bad dword data");
        value.type = REG_DWORD;
        for (int shift = 0; shift < 32; shift += 8) {
            value.data.push_back(static_cast<std::uint8_t>(*number >> shift));
        }
    } else if (data.starts_with("hex")) {
        std::string_view bytesText = data.substr(3);
        value.type = REG_BINARY;
        if (bytesText.starts_with("(")) {
            const auto close = bytesText.find(')');
            const auto type = close == std::string_view::npos
                                  ? std::nullopt
                                  : readHexNumber(bytesText.substr(1, close - 1), 8);
            if (!type) return std::string("bad hex type");
            value.type = *type;
            bytesText = bytesText.substr(close + 1);
        }
        if (!bytesText.starts_with(":")) return std::string("':' expected after hex");
        auto bytes = readHexBytes(bytesText.substr(1));
        if (bytes && version5 &&
            std::find(textTypes.begin(), textTypes.end(), value.type) != textTypes.end()) {
            bytes = utf16LeToUtf8(*bytes);
        }
        if (!bytes) return std::string("bad hex data");
        value.data = std::move(*bytes);
    } else {
        return std::string("unknown kind of value data");
    }
    parsed.value = std::move(value);
    return parsed;
}

// The file's text as UTF-8, cut into lines without their line ends.
struct DecodedLines {
    std::string text;
    std::vector<std::string_view> lines;
};

DecodedLines decodeLines(const QByteArray& bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    DecodedLines decoded;
    decoded.text = QString(decoder.decode(bytes)).toStdString();
    const std::string_view text = decoded.text;
    for (std::size_t start = 0;;) {
        const auto end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        decoded.lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return decoded;
}

// What the lines that follow a section line belong to.
enum class Section { None, Key, Ignored };

}  // namespace

std::string foldRegistryName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded().toStdString();
}

struct RegFileContents::Node {
    RegKeyData data;
    std::map<std::string, std::unique_ptr<Node>> children;  // by case-folded name
};

namespace {

// Frees a tree without recursion, however deep it is.
template <class Node>
void dismantle(std::unique_ptr<Node> tree) {
    std::vector<std::unique_ptr<Node>> pending;
    if (tree) pending.push_back(std::move(tree));
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        for (auto& [name, child] : node->children) pending.push_back(std::move(child));
    }
}

// Calls `visit` with each component of a folded, non-empty path.
template <class Visit>
bool forEachComponent(std::string_view path, Visit visit) {
    for (std::size_t start = 0;;) {
        const auto sep = path.find('\\', start);
        if (!visit(path.substr(start, sep == std::string_view::npos ? sep : sep - start))) return false;
        if (sep == std::string_view::npos) return true;
        start = sep + 1;
    }
}

}  // namespace

RegFileContents::RegFileContents() = default;
RegFileContents::~RegFileContents() { dismantle(std::move(root_)); }
RegFileContents::RegFileContents(RegFileContents&&) noexcept = default;
RegFileContents& RegFileContents::operator=(RegFileContents&& other) noexcept {
    dismantle(std::move(root_));
    root_ = std::move(other.root_);
    problems_ = std::move(other.problems_);
    moreProblems_ = other.moreProblems_;
    return *this;
}

const RegKeyData* RegFileContents::FindKey(std::string_view path) const {
    const Node* node = root_.get();
    if (node == nullptr || path.empty()) return node ? &node->data : nullptr;
    const std::string folded = foldRegistryName(path);
    const bool found = forEachComponent(folded, [&](std::string_view name) {
        const auto it = node->children.find(std::string(name));
        if (it == node->children.end()) return false;
        node = it->second.get();
        return true;
    });
    return found ? &node->data : nullptr;
}

const RegValueData* RegFileContents::FindValue(const RegKeyData& key, std::string_view name) {
    const auto it = key.values.find(foldRegistryName(name));
    return it == key.values.end() ? nullptr : &it->second;
}

RegKeyData& RegFileContents::AddKey(std::string_view path) {
    if (!root_) root_ = std::make_unique<Node>();
    Node* node = root_.get();
    if (path.empty()) return node->data;
    forEachComponent(foldRegistryName(path), [&](std::string_view name) {
        auto& child = node->children[std::string(name)];
        if (!child) child = std::make_unique<Node>();
        node = child.get();
        return true;
    });
    return node->data;
}

void RegFileContents::RemoveKey(std::string_view path) {
    if (!root_) return;
    if (path.empty()) {
        dismantle(std::move(root_));
        return;
    }
    const std::string folded = foldRegistryName(path);
    const auto sep = folded.rfind('\\');
    Node* parent = root_.get();
    if (sep != std::string::npos) {
        const bool found =
            forEachComponent(std::string_view(folded).substr(0, sep), [&](std::string_view name) {
                const auto it = parent->children.find(std::string(name));
                if (it == parent->children.end()) return false;
                parent = it->second.get();
                return true;
            });
        if (!found) return;
    }
    const auto it = parent->children.find(folded.substr(sep == std::string::npos ? 0 : sep + 1));
    if (it == parent->children.end()) return;
    dismantle(std::move(it->second));
    parent->children.erase(it);
}

void RegFileContents::SetValue(RegKeyData& key, std::string_view name, RegValueData value) {
    key.values[foldRegistryName(name)] = std::move(value);
}

void RegFileContents::RemoveValue(RegKeyData& key, std::string_view name) {
    key.values.erase(foldRegistryName(name));
}

void RegFileContents::AddProblem(int line, std::string_view reason) {
    if (problems_.size() < maxKeptProblems) {
        problems_.push_back({line, std::string(reason) + "; line skipped"});
    } else {
        ++moreProblems_;
    }
}

void RegFileContents::AddProblem(RegFileProblem problem) {
    if (problems_.size() < maxKeptProblems) {
        problems_.push_back(std::move(problem));
    } else {
        ++moreProblems_;
    }
}

RegFileContents parseRegFile(const QByteArray& bytes) {
    RegFileContents contents;
    const DecodedLines decoded = decodeLines(bytes);
    const std::vector<std::string_view>& lines = decoded.lines;
    const std::string_view header = trim(lines.front());
    if (header != header5 && header != header4) {
        contents.AddProblem(RegFileProblem{1, "not a registry file (the first line must be \"" +
                                                  std::string(header5) + "\" or \"" + std::string(header4) +
                                                  "\"); no keys read"});
        return contents;
    }
    const bool version5 = header == header5;

    Section section = Section::None;
    RegKeyData* key = nullptr;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        std::string entry(trim(lines[i]));
        if (entry.empty() || entry.front() == ';') continue;
        // A trailing backslash continues the entry (long hex data) on the next line.
        while (!entry.empty() && entry.back() == '\\' && i + 1 < lines.size()) {
            entry.pop_back();
            entry += trim(lines[++i]);
        }
        if (entry.empty()) continue;
        auto skip = [&](std::string_view reason) { contents.AddProblem(lineNumber, reason); };

        if (entry.front() == '[') {
            section = Section::Ignored;  // until the line proves to be a good one
            if (entry.back() != ']') {
                skip("key name not closed by ']'");
                continue;
            }
            std::string_view path = std::string_view(entry).substr(1, entry.size() - 2);
            const bool remove = path.starts_with("-");
            if (remove) path.remove_prefix(1);
            const auto sep = path.find('\\');
            const Root root = rootNamed(path.substr(0, sep));
            const std::string_view below =
                sep == std::string_view::npos ? std::string_view() : path.substr(sep + 1);
            const auto fault = sep == std::string_view::npos ? std::nullopt : keyPathFault(below);
            if (root == Root::Unknown) {
                skip("unknown root key");
            } else if (fault) {
                skip(*fault);
            } else if (root == Root::CurrentUser && remove) {
                contents.RemoveKey(below);
            } else if (root == Root::CurrentUser) {
                key = &contents.AddKey(below);
                section = Section::Key;
            }
            continue;
        }

        if (entry.front() != '"' && entry.front() != '@') {
            skip("neither a key, a value nor a comment");
            continue;
        }
        if (section == Section::None) {
            skip("value before the first key");
            continue;
        }
        auto parsed = parseValueLine(entry, version5);
        if (auto* reason = std::get_if<std::string>(&parsed)) {
            skip(*reason);
            continue;
        }
        if (section != Section::Key) continue;  // a key of another root, or removed
        auto& value = std::get<ValueLine>(parsed);
        if (value.value) {
            RegFileContents::SetValue(*key, value.name, std::move(*value.value));
        } else {
            RegFileContents::RemoveValue(*key, value.name);
        }
    }
    return contents;
}

RegFileContents readRegFile(const std::filesystem::path& file) {
    const BoundedFile in = readBoundedFile(file, maxRegFileBytes);
    if (!in.exists) return {};
    if (!in.problem.empty()) {
        RegFileContents contents;
        contents.AddProblem(RegFileProblem{0, in.problem});
        return contents;
    }
    return parseRegFile(QByteArray::fromRawData(in.bytes.data(), static_cast<qsizetype>(in.bytes.size())));
}

}  // namespace tarv
