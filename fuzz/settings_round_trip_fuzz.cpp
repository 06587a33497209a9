// A value the settings store writes must read back unchanged: any text of
// printable ASCII, written by the store, then read by its own reader. A
// stored password that read back otherwise would lock its owner out.
#include "platform/store/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/tarv-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    folder = pattern;
    tarv::setSettingsFolder(folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string value;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 32 && data[i] <= 126) value += static_cast<char>(data[i]);
    }
    // A file of its own each time: the store's writer keeps a cache of the
    // files it has seen.
    static unsigned long long run = 0;
    const std::string app = "t" + std::to_string(++run);
    if (!tarv::SaveSetting(app, "Tarv Screen Saver", "Katalaluan", value)) std::abort();
    const std::string read = tarv::GetSetting(app, "Tarv Screen Saver", "Katalaluan", "\x01missing");
    if (read != value) __builtin_trap();
    std::filesystem::remove(folder / (app + ".ini"));
    return 0;
}
