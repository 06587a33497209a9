// The registry file parser on any bytes: it must neither crash nor misbehave,
// and looking keys and values up in what it built must be safe too.
#include "platform/store/reg_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    tarv::RegFileContents contents = tarv::parseRegFile(bytes);
    for (const char* path : {"", "Control Panel", "Control Panel\\Desktop", "a\\b\\c"}) {
        if (const tarv::RegKeyData* key = contents.FindKey(path)) {
            (void)tarv::RegFileContents::FindValue(*key, "ScreenSaveUsePassword");
            (void)tarv::RegFileContents::FindValue(*key, "");
        }
    }
    if (contents.Problems().size() > tarv::maxKeptProblems) __builtin_trap();
    // Removing keys that were read, and then everything, leaves a sound tree.
    contents.RemoveKey("Control Panel");
    contents.RemoveKey("");
    if (contents.FindKey("Control Panel\\Desktop") != nullptr) __builtin_trap();
    return 0;
}
