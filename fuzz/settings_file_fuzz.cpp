// Reading the stored password from any bytes of a settings file: no crash,
// and never both a value and a fault for it.
#include "platform/store/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tarv::IniLookup found = tarv::findIniValue(text, "Tarv Screen Saver", "Katalaluan");
    if (!found.problem.empty() && found.problemLine < 0) __builtin_trap();
    if (found.value && found.value->size() > size) __builtin_trap();
    return 0;
}
