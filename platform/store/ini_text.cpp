#include "platform/store/ini_text.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>

namespace tarv {

namespace {

constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
// QSettings keeps keys outside any section in this one.
constexpr std::string_view generalSection = "General";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendCodePoint(std::string& out, char32_t code) {
    const QString text = QString::fromUcs4(&code, 1);
    out += text.toStdString();
}

// A section or key name: %XX is a Latin-1 character, %UXXXX any character,
// a backslash separates groups as '/' does. Other '%' stay as they are.
std::string unescapedName(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            out += '/';
            continue;
        }
        if (c == '%' && i + 5 < s.size() && s[i + 1] == 'U') {
            int code = 0;
            bool hex = true;
            for (std::size_t k = 2; k < 6; ++k) {
                const int d = hexDigit(s[i + k]);
                hex = hex && d >= 0;
                code = code * 16 + (d < 0 ? 0 : d);
            }
            if (hex) {
                appendCodePoint(out, static_cast<char32_t>(code));
                i += 5;
                continue;
            }
        }
        if (c == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            appendCodePoint(out, static_cast<char32_t>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2])));
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

// Groups joined by single slashes, none at either end.
std::string normalisedKey(std::string_view path) {
    std::string out;
    for (const char c : path) {
        if (c == '/' && (out.empty() || out.back() == '/')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

struct Decoded {
    std::optional<std::string> value;
    std::string problem;
};

// A value as QSettings writes a text: plain, or in double quotes where it
// holds separators or spaces at its ends, with \\ and \" inside.
Decoded decodeValue(std::string_view raw) {
    std::string out;
    std::size_t kept = 0;  // up to the last character that is not a blank outside quotes
    bool quoted = false;
    bool everQuoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            quoted = !quoted;
            everQuoted = true;
            kept = out.size();
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= raw.size()) return {std::nullopt, "a value continued on the next line"};
            switch (const char e = raw[++i]) {
                case '\\':
                    out += '\\';
                    break;
                case '"':
                    out += '"';
                    break;
                case '\'':
                    out += '\'';
                    break;
                case '?':
                    out += '?';
                    break;
                case 'a':
                    out += '\a';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'v':
                    out += '\v';
                    break;
                default:
                    return {std::nullopt, std::string("an unknown escape \\") + e + " in a value"};
            }
            kept = out.size();
            continue;
        }
        if (!quoted && c == ',') return {std::nullopt, "a list of values where one text belongs"};
        if (!quoted && c == ';') break;  // the rest of the line is a comment
        out += c;
        if (quoted || (c != ' ' && c != '\t')) kept = out.size();
    }
    if (quoted) return {std::nullopt, "a value without its closing quote"};
    out.resize(kept);  // blanks before a comment do not count
    if (out.starts_with('@')) {
        // "@@..." is a text that starts with '@'; "@Type(...)" a typed value.
        if (out.starts_with("@@")) return {out.substr(1), {}};
        if (!everQuoted && out.find('(') != std::string::npos) {
            if (out.starts_with("@String(") && out.ends_with(')')) return {out.substr(8, out.size() - 9), {}};
            return {std::nullopt,
                    "a typed value (" + out.substr(0, out.find('(')) + ") where a text belongs"};
        }
    }
    return {std::move(out), {}};
}

bool isUtf8(std::string_view text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

}  // namespace

IniLookup findIniValue(std::string_view text, std::string_view section, std::string_view key) {
    IniLookup result;
    const auto fault = [&](int line, std::string reason) {
        if (result.problem.empty()) {
            result.problemLine = line;
            result.problem = std::move(reason);
        }
    };
    if (text.find('\0') != std::string_view::npos || !isUtf8(text)) {
        fault(0, "not UTF-8 text (a file saved as UTF-16?); nothing read");
        return result;
    }
    if (text.starts_with(utf8Bom)) text.remove_prefix(utf8Bom.size());

    const std::string wanted = normalisedKey(std::string(section) + '/' + std::string(key));
    std::string group;    // of the lines that follow, with a trailing '/' unless empty
    bool inGroup = true;  // false after a broken section line: its keys belong nowhere
    std::optional<std::string_view> raw;
    int rawLine = 0;
    int lineNumber = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                fault(lineNumber, "a section name not closed by ']'");
                inGroup = false;
                continue;
            }
            const std::string name = normalisedKey(unescapedName(trim(line.substr(1, line.size() - 2))));
            group = name.empty() || name == generalSection ? std::string() : name + '/';
            inGroup = true;
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            fault(lineNumber, "neither a section, a key nor a comment");
            continue;
        }
        // A group longer than the wanted key cannot hold it; not joining
        // them keeps a long section name from costing time on every line.
        if (!inGroup || group.size() > wanted.size() + 1) continue;
        if (normalisedKey(group + unescapedName(trim(line.substr(0, equals)))) == wanted) {
            raw = trim(line.substr(equals + 1));
            rawLine = lineNumber;
        }
    }
    if (raw) {
        Decoded decoded = decodeValue(*raw);
        if (decoded.value) {
            result.value = std::move(decoded.value);
        } else {
            result.problemLine = rawLine;
            result.problem = "the value of " + std::string(key) + " cannot be read: " + decoded.problem;
        }
    }
    return result;
}

}  // namespace tarv
