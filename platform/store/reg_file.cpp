#include "platform/store/reg_file.h"

#include <QFile>
#include <QString>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <variant>

namespace tarv {

namespace {

constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";

// Value types whose hex form holds text; version 5.00 files write that text
// as UTF-16LE, REGEDIT4 files as the ANSI bytes themselves.
constexpr std::array<std::uint32_t, 3> kTextTypes = {1, 2, 7};  // SZ, EXPAND_SZ, MULTI_SZ

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return FoldRegistryName(a) == FoldRegistryName(b);
}

enum class Root { CurrentUser, Other, Unknown };

Root RootNamed(std::string_view name) {
    for (const char* alias : {"HKEY_CURRENT_USER", "HKCU"}) {
        if (EqualsIgnoringCase(name, alias)) return Root::CurrentUser;
    }
    for (const char* other : {"HKEY_CLASSES_ROOT", "HKCR", "HKEY_LOCAL_MACHINE", "HKLM", "HKEY_USERS", "HKU",
                              "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKCC", "HKEY_DYN_DATA"}) {
        if (EqualsIgnoringCase(name, other)) return Root::Other;
    }
    return Root::Unknown;
}

bool HasEmptyComponent(std::string_view path) {
    if (path.empty()) return false;
    return path.front() == '\\' || path.back() == '\\' || path.find("\\\\") != std::string_view::npos;
}

// Reads a quoted string with \" and \\ escapes starting at s[0] == '"'.
// On success `rest` is what follows the closing quote.
std::optional<std::string> ReadQuoted(std::string_view s, std::string_view& rest) {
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

std::optional<std::uint32_t> ReadHexNumber(std::string_view s, std::size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    std::uint32_t n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view s) {
    std::vector<std::uint8_t> bytes;
    s = Trim(s);
    if (!s.empty() && s.back() == ',') s.remove_suffix(1);  // before a continuation
    while (!s.empty()) {
        const auto comma = s.find(',');
        const auto byte = ReadHexNumber(Trim(s.substr(0, comma)), 2);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        if (comma == std::string_view::npos) break;
        s = s.substr(comma + 1);
        if (Trim(s).empty()) return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Utf16LeToUtf8(const std::vector<std::uint8_t>& bytes) {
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
std::variant<ValueLine, std::string> ParseValueLine(std::string_view line, bool version5) {
    ValueLine parsed;
    std::string_view rest;
    if (line.front() == '@') {
        rest = line.substr(1);
    } else {
        auto name = ReadQuoted(line, rest);
        if (!name) return std::string("value name not closed by a quote");
        parsed.name = std::move(*name);
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') return std::string("'=' expected after the value name");
    const std::string_view data = Trim(rest.substr(1));

    if (data == "-") return parsed;
    RegValueData value;
    if (!data.empty() && data.front() == '"') {
        std::string_view after;
        auto text = ReadQuoted(data, after);
        if (!text || !Trim(after).empty()) return std::string("bad string data");
        value.type = 1;
        value.data.assign(text->begin(), text->end());
        value.data.push_back(0);
    } else if (data.starts_with("dword:")) {
        const auto number = ReadHexNumber(data.substr(6), 8);
        if (!number) return std::string("bad dword data");
        value.type = 4;
        for (int shift = 0; shift < 32; shift += 8) {
            value.data.push_back(static_cast<std::uint8_t>(*number >> shift));
        }
    } else if (data.starts_with("hex")) {
        std::string_view bytesText = data.substr(3);
        value.type = 3;
        if (bytesText.starts_with("(")) {
            const auto close = bytesText.find(')');
            const auto type = close == std::string_view::npos
                                  ? std::nullopt
                                  : ReadHexNumber(bytesText.substr(1, close - 1), 8);
            if (!type) return std::string("bad hex type");
            value.type = *type;
            bytesText = bytesText.substr(close + 1);
        }
        if (!bytesText.starts_with(":")) return std::string("':' expected after hex");
        auto bytes = ReadHexBytes(bytesText.substr(1));
        if (bytes && version5 &&
            std::find(kTextTypes.begin(), kTextTypes.end(), value.type) != kTextTypes.end()) {
            bytes = Utf16LeToUtf8(*bytes);
        }
        if (!bytes) return std::string("bad hex data");
        value.data = std::move(*bytes);
    } else {
        return std::string("unknown kind of value data");
    }
    parsed.value = std::move(value);
    return parsed;
}

std::vector<std::string> DecodeLines(const QByteArray& bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    std::vector<std::string> lines;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        lines.push_back(line.toStdString());
    }
    return lines;
}

// What the lines that follow a section line belong to.
enum class Section { None, Key, Ignored };

}  // namespace

std::string FoldRegistryName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded().toStdString();
}

const RegKeyData* RegFileContents::FindKey(std::string_view path) const {
    const auto it = keys_.find(FoldRegistryName(path));
    return it == keys_.end() ? nullptr : &it->second;
}

const RegValueData* RegFileContents::FindValue(const RegKeyData& key, std::string_view name) {
    const auto it = key.values.find(FoldRegistryName(name));
    return it == key.values.end() ? nullptr : &it->second;
}

RegKeyData& RegFileContents::AddKey(std::string_view path) {
    const std::string folded = FoldRegistryName(path);
    keys_.try_emplace("");
    for (auto sep = folded.find('\\'); sep != std::string::npos; sep = folded.find('\\', sep + 1)) {
        keys_.try_emplace(folded.substr(0, sep));
    }
    return keys_[folded];
}

void RegFileContents::RemoveKey(std::string_view path) {
    const std::string folded = FoldRegistryName(path);
    const std::string below = folded.empty() ? std::string() : folded + '\\';
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (it->first == folded || it->first.starts_with(below)) {
            it = keys_.erase(it);
        } else {
            ++it;
        }
    }
}

void RegFileContents::SetValue(RegKeyData& key, std::string_view name, RegValueData value) {
    key.values[FoldRegistryName(name)] = std::move(value);
}

void RegFileContents::RemoveValue(RegKeyData& key, std::string_view name) {
    key.values.erase(FoldRegistryName(name));
}

RegFileContents ParseRegFile(const QByteArray& bytes) {
    RegFileContents contents;
    const std::vector<std::string> lines = DecodeLines(bytes);
    const std::string_view header = Trim(lines.front());
    if (header != kHeader5 && header != kHeader4) {
        contents.problems.push_back({1, "not a registry file (the first line must be \"" +
                                            std::string(kHeader5) + "\" or \"" + std::string(kHeader4) +
                                            "\"); no keys read"});
        return contents;
    }
    const bool version5 = header == kHeader5;

    Section section = Section::None;
    RegKeyData* key = nullptr;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        std::string entry(Trim(lines[i]));
        if (entry.empty() || entry.front() == ';') continue;
        // A trailing backslash continues the entry (long hex data) on the next line.
        while (!entry.empty() && entry.back() == '\\' && i + 1 < lines.size()) {
            entry.pop_back();
            entry += Trim(lines[++i]);
        }
        if (entry.empty()) continue;
        auto skip = [&](std::string reason) {
            contents.problems.push_back({lineNumber, std::move(reason) + "; line skipped"});
        };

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
            const Root root = RootNamed(path.substr(0, sep));
            const std::string_view below =
                sep == std::string_view::npos ? std::string_view() : path.substr(sep + 1);
            if (root == Root::Unknown) {
                skip("unknown root key");
            } else if (sep != std::string_view::npos && (below.empty() || HasEmptyComponent(below))) {
                skip("empty key name in the path");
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
        auto parsed = ParseValueLine(entry, version5);
        if (auto* reason = std::get_if<std::string>(&parsed)) {
            skip(std::move(*reason));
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

RegFileContents ReadRegFile(const std::filesystem::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.exists()) return {};
    if (!in.open(QIODevice::ReadOnly)) {
        RegFileContents contents;
        contents.problems.push_back({0, "cannot be read: " + in.errorString().toStdString()});
        return contents;
    }
    return ParseRegFile(in.readAll());
}

}  // namespace tarv
