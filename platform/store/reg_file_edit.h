#pragma once

// Changes one thing in the text of a registry export file and keeps every
// other line byte for byte: the comments, the order, the line endings, the
// encoding (UTF-8 with or without byte-order mark, or UTF-16 as regedit
// writes it), values of other keys and lines the reader skips.

#include "platform/store/reg_file.h"

#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>

namespace tarv {

struct RegFileEdit {
    std::optional<QByteArray> bytes;  // the new file; none when it cannot be done
    std::string error;                // then, why
    bool changed = false;             // false: the file already said so
};

// `fileBytes` empty stands for a missing file, which gets the version 5.00
// header. A file that is not a registry file is never rewritten.
// `keyPath` is below HKEY_CURRENT_USER, components separated by backslashes.

// Sets the value (its name "" is the key's default value), adding the key
// when it is missing.
RegFileEdit SetValueInRegFile(const QByteArray& fileBytes, std::string_view keyPath, std::string_view name,
                              const RegValueData& value);

// Adds the key unless it is there already.
RegFileEdit addKeyToRegFile(const QByteArray& fileBytes, std::string_view keyPath);

// A key path the file format can hold: no empty component, no line break.
bool isWritableKeyPath(std::string_view keyPath);

}  // namespace tarv
