#include "platform/store/reg_file_edit.h"

#include "platform/store/reg_value_types.h"

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>
#include <vector>

namespace tarv {

namespace {

constexpr std::string_view header5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view header4 = "REGEDIT4";
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

// The file as UTF-8 text, and how to turn edited text back into its bytes.
struct FileText {
    std::string text;
    std::optional<QStringConverter::Encoding> wide;  // set: the file is UTF-16 or UTF-32

    QByteArray Bytes() const {
        if (!wide) return QByteArray::fromStdString(text);
        QStringEncoder encoder(*wide, QStringConverter::Flag::WriteBom);
        return encoder.encode(QString::fromStdString(text));
    }
};

FileText decodeFile(const QByteArray& bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes);
    if (!encoding || *encoding == QStringConverter::Utf8) return {bytes.toStdString(), std::nullopt};
    QStringDecoder decoder(*encoding);
    const QString text = decoder.decode(bytes);
    return {text.toStdString(), encoding};
}

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) { return foldRegistryName(a) == foldRegistryName(b); }

// Lines with their own line ends, so that joining them gives the text back.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line;
    return text;
}

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string hexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, i == 0 ? "%02x" : ",%02x", bytes[i]);
        out += digits;
    }
    return out;
}

bool isTextType(std::uint32_t type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::vector<std::uint8_t> utf16Le(const std::vector<std::uint8_t>& utf8) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
    std::vector<std::uint8_t> out;
    for (const QChar c : text) {
        out.push_back(static_cast<std::uint8_t>(c.unicode() & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c.unicode() >> 8));
    }
    return out;
}

// The data part of a value line, in the form that reads back as exactly
// these bytes and this type.
std::string dataText(const RegValueData& value, bool version5) {
    const auto& d = value.data;
    if (value.type == REG_SZ && !d.empty() && d.back() == 0) {
        const std::string body(d.begin(), d.end() - 1);
        if (body.find_first_of(std::string("\0\r\n", 3)) == std::string::npos) return quotedText(body);
    }
    if (value.type == REG_DWORD && d.size() == 4) {
        char text[16];
        std::snprintf(
            text, sizeof text, "dword:%08x",
            static_cast<unsigned>(d[0] | d[1] << 8 | d[2] << 16 | static_cast<unsigned>(d[3]) << 24));
        return text;
    }
    const auto bytes = version5 && isTextType(value.type) ? utf16Le(d) : d;
    if (value.type == REG_BINARY) return "hex:" + hexBytes(bytes);
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
    return prefix + hexBytes(bytes);
}

std::string valueLine(std::string_view name, const RegValueData& value, bool version5) {
    return (name.empty() ? std::string("@") : quotedText(name)) + "=" + dataText(value, version5);
}

std::string headerLine(std::string_view keyPath) {
    return "[HKEY_CURRENT_USER" + (keyPath.empty() ? std::string() : "\\" + std::string(keyPath)) + "]";
}

// The key a section line opens, when it opens a key of the current user.
std::optional<std::string> currentUserSection(std::string_view entry) {
    if (entry.size() < 2 || entry.front() != '[' || entry.back() != ']') return std::nullopt;
    std::string_view path = entry.substr(1, entry.size() - 2);
    if (path.starts_with("-")) return std::nullopt;
    const auto sep = path.find('\\');
    const std::string_view root = path.substr(0, sep);
    if (!sameName(root, "HKEY_CURRENT_USER") && !sameName(root, "HKCU")) return std::nullopt;
    return std::string(sep == std::string_view::npos ? std::string_view() : path.substr(sep + 1));
}

// The name of a value line, "" for the default value.
std::optional<std::string> valueNameOf(std::string_view entry) {
    if (entry.starts_with("@")) return std::string();
    if (!entry.starts_with("\"")) return std::nullopt;
    std::string name;
    for (std::size_t i = 1; i < entry.size(); ++i) {
        if (entry[i] == '"') return name;
        if (entry[i] == '\\' && i + 1 < entry.size()) ++i;
        name += entry[i];
    }
    return std::nullopt;
}

// Where the last section of the key and, in it, the last line of the value
// lie (line indexes; an entry continued over several lines spans first..last).
struct Places {
    std::optional<std::size_t> sectionEnd;  // the section's last entry line, or its header
    std::optional<std::pair<std::size_t, std::size_t>> value;
};

Places findPlaces(const std::vector<std::string>& lines, std::string_view keyPath, std::string_view name) {
    Places found;
    bool inKey = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t first = i;
        std::string entry(trim(lines[i]));
        if (entry.empty() || entry.front() == ';') continue;
        while (!entry.empty() && entry.back() == '\\' && i + 1 < lines.size()) {
            entry.pop_back();
            entry += trim(lines[++i]);
        }
        if (entry.starts_with("[")) {
            const auto section = currentUserSection(entry);
            inKey = section && sameName(*section, keyPath);
            if (inKey) {
                found.sectionEnd = i;
                found.value.reset();
            }
            continue;
        }
        if (!inKey) continue;
        found.sectionEnd = i;
        const auto valueName = valueNameOf(entry);
        if (valueName && sameName(*valueName, name)) found.value = {{first, i}};
    }
    return found;
}

std::string lineEnd(const std::string& text) {
    return text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
}

void endLastLine(std::vector<std::string>& lines, const std::string& eol) {
    if (!lines.empty() && !lines.back().ends_with('\n')) lines.back() += eol;
}

// Puts a section holding `line` (none: an empty section) at the end.
void appendSection(std::vector<std::string>& lines, std::string_view keyPath,
                   const std::optional<std::string>& line, const std::string& eol) {
    endLastLine(lines, eol);
    if (!trim(lines.back()).empty()) lines.push_back(eol);
    lines.push_back(headerLine(keyPath) + eol);
    if (line) lines.push_back(*line + eol);
}

bool hasValue(const QByteArray& bytes, std::string_view keyPath, std::string_view name,
              const RegValueData& value) {
    const RegFileContents contents = parseRegFile(bytes);
    const RegKeyData* key = contents.FindKey(keyPath);
    const RegValueData* found = key ? RegFileContents::FindValue(*key, name) : nullptr;
    return found && found->type == value.type && found->data == value.data;
}

// The file's text split into lines, or why it cannot be edited.
struct Opened {
    FileText file;
    std::vector<std::string> lines;
    bool version5 = true;
    std::string eol = "\n";
    std::string error;
};

Opened openFile(const QByteArray& fileBytes) {
    Opened opened;
    if (fileBytes.isEmpty()) {
        opened.lines = {std::string(header5) + "\n", "\n"};
        return opened;
    }
    opened.file = decodeFile(fileBytes);
    opened.lines = splitLines(opened.file.text);
    opened.eol = lineEnd(opened.file.text);
    std::string_view header = trim(opened.lines.front());
    if (header.starts_with(utf8Bom)) header.remove_prefix(utf8Bom.size());
    header = trim(header);
    if (header != header5 && header != header4) {
        opened.error = "not a registry file (its first line is neither \"" + std::string(header5) +
                       "\" nor \"" + std::string(header4) + "\"); left as it is";
    }
    opened.version5 = header == header5;
    return opened;
}

QByteArray bytesOf(const Opened& opened, const std::vector<std::string>& lines) {
    FileText edited = opened.file;
    edited.text = joinLines(lines);
    return edited.Bytes();
}

}  // namespace

bool isWritableKeyPath(std::string_view keyPath) {
    if (keyPath.find_first_of("\r\n") != std::string_view::npos) return false;
    if (keyPath.empty()) return true;
    return keyPath.front() != '\\' && keyPath.back() != '\\' &&
           keyPath.find("\\\\") == std::string_view::npos;
}

RegFileEdit SetValueInRegFile(const QByteArray& fileBytes, std::string_view keyPath, std::string_view name,
                              const RegValueData& value) {
    RegFileEdit edit;
    if (!isWritableKeyPath(keyPath) || name.find_first_of("\r\n") != std::string_view::npos) {
        edit.error = "a key or value name with a line break or an empty part cannot be stored";
        return edit;
    }
    Opened opened = openFile(fileBytes);
    if (!opened.error.empty()) {
        edit.error = opened.error;
        return edit;
    }
    if (!fileBytes.isEmpty() && hasValue(fileBytes, keyPath, name, value)) {
        edit.bytes = fileBytes;
        return edit;
    }
    const std::string line = valueLine(name, value, opened.version5);
    std::vector<std::string> lines = opened.lines;
    const Places places = findPlaces(lines, keyPath, name);
    if (places.value) {
        const auto [first, last] = *places.value;
        const std::string& end = lines[last];
        const std::string eol = end.ends_with("\r\n") ? "\r\n" : end.ends_with('\n') ? "\n" : "";
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                    lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), line + eol);
    } else if (places.sectionEnd) {
        std::string& end = lines[*places.sectionEnd];
        if (!end.ends_with('\n')) end += opened.eol;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*places.sectionEnd) + 1, line + opened.eol);
    } else {
        appendSection(lines, keyPath, line, opened.eol);
    }
    QByteArray bytes = bytesOf(opened, lines);
    if (!hasValue(bytes, keyPath, name, value)) {
        // A later line of the file removes the key or the value again: a
        // section of its own at the very end has the last word.
        lines = opened.lines;
        appendSection(lines, keyPath, line, opened.eol);
        bytes = bytesOf(opened, lines);
        if (!hasValue(bytes, keyPath, name, value)) {
            edit.error = "the value does not read back as written";
            return edit;
        }
    }
    edit.bytes = std::move(bytes);
    edit.changed = true;
    return edit;
}

RegFileEdit addKeyToRegFile(const QByteArray& fileBytes, std::string_view keyPath) {
    RegFileEdit edit;
    if (!isWritableKeyPath(keyPath)) {
        edit.error = "a key name with a line break or an empty part cannot be stored";
        return edit;
    }
    Opened opened = openFile(fileBytes);
    if (!opened.error.empty()) {
        edit.error = opened.error;
        return edit;
    }
    if (!fileBytes.isEmpty() && parseRegFile(fileBytes).FindKey(keyPath) != nullptr) {
        edit.bytes = fileBytes;
        return edit;
    }
    std::vector<std::string> lines = opened.lines;
    appendSection(lines, keyPath, std::nullopt, opened.eol);
    edit.bytes = bytesOf(opened, lines);
    edit.changed = true;
    return edit;
}

}  // namespace tarv
