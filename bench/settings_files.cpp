// Time to parse settings files of the worst shapes at their size limits:
// every case should take a small fraction of a second, in proportion to
// the file's size. Run: build/bench/tarv-bench-settings-files
#include "platform/store/ini_text.h"
#include "platform/store/reg_file.h"
#include "platform/store/settings_store.h"

#include <QByteArray>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using tarv::maxRegFileBytes;
using tarv::maxSettingsFileBytes;

const std::string header = "Windows Registry Editor Version 5.00\n";

// Adds piece(0), piece(1) and so on until the text holds at least size bytes, so the last piece
// can carry it past size. Each piece must add something, or the loop would never end.
std::string repeated(std::string text, const std::function<std::string(int)>& piece, std::size_t size) {
    for (int i = 0; text.size() < size; ++i) text += piece(i);
    return text;
}

// The steady clock cannot be set back or forward during a run. The size is printed beside the time
// so that cases can be compared in proportion.
void timeParse(const char* name, std::size_t bytes, const std::function<void()>& parse) {
    const auto start = std::chrono::steady_clock::now();
    parse();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%-36s %9zu bytes %8.3f s\n", name, bytes, took.count());
}

// The byte array borrows the text without copying it, which keeps a copy out of the measured time;
// the text outlives the call.
void registryCase(const char* name, const std::string& text) {
    timeParse(name, text.size(), [&] {
        tarv::parseRegFile(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    });
}

// Every case looks for the same key. Only the long quoted value holds it; the other texts are
// misses.
void iniCase(const char* name, const std::string& text) {
    timeParse(name, text.size(), [&] { tarv::findIniValue(text, "Tarv Screen Saver", "Katalaluan"); });
}

}  // namespace

int main() {
    const std::size_t reg = maxRegFileBytes - 64;
    // Each two bytes open one more level, so the path is about half as many levels deep as the
    // file has bytes.
    registryCase("registry: one deep key path",
                 repeated(
                     header + "[HKEY_CURRENT_USER", [](int) { return "\\a"; }, reg) +
                     "]\n");
    // HKCU and 511 subkeys make 512 levels, in pieces of 4,614 bytes. The path is the same each
    // time, so later pieces walk it again.
    registryCase("registry: keys 512 levels deep", repeated(
                                                       header,
                                                       [](int) {
                                                           std::string line = "[HKCU";
                                                           for (int i = 0; i < 511; ++i) line += "\\abcdefgh";
                                                           return line + "]\n\"v\"=\"1\"\n";
                                                       },
                                                       reg));
    // Piece 2 adds k2 and deletes k1; piece 3 adds k3 and deletes k1 again. Half the deletions
    // thus name a key already gone, while the tree keeps growing.
    registryCase("registry: keys and deletions", repeated(
                                                     header,
                                                     [](int i) {
                                                         return "[HKCU\\k" + std::to_string(i) +
                                                                "]\n[-HKCU\\k" + std::to_string(i / 2) +
                                                                "]\n";
                                                     },
                                                     reg));
    registryCase("registry: bad lines", repeated(
                                            header, [](int) { return "x\n"; }, reg));
    // The backslash at each line's end carries one value through the whole file; the closing 03
    // has none and ends it.
    registryCase("registry: continued hex data",
                 repeated(
                     header + "[HKCU\\a]\n\"v\"=hex:", [](int) { return "01,02,\\\n"; }, reg) +
                     "03\n");
    const std::size_t ini = maxSettingsFileBytes - 64;
    // Work done on the long name again for every four-byte key line would show here as time
    // growing with the square of the size.
    iniCase("settings: long section, many keys",
            repeated(
                "[" + std::string(ini / 2, 'S') + "]\n", [](int) { return "k=v\n"; }, ini));
    // The section line, the key, the quotes and the line end add 34 bytes, within the 64 held
    // back.
    iniCase("settings: a long quoted value",
            "[Tarv Screen Saver]\nKatalaluan=\"" + std::string(ini, 'x') + "\"\n");
    iniCase("settings: many sections", repeated(
                                           "", [](int i) { return "[s" + std::to_string(i) + "]\n"; }, ini));
}
