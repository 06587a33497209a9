// The stores of the form tests on Windows: a registry without keys and
// settings in memory, installed for the object's lifetime, so that no test
// reads or writes the user's registry (the Wine prefix's). The tests' main
// makes one for the whole program: a test without stores of its own sees
// stores that hold nothing.
#pragma once

#include "platform/store/registry.h"
#include "platform/store/settings_store.h"

#include <map>
#include <string>
#include <tuple>

namespace tarv::test {

class MemoryStores final : public RegistryBackEnd, public SettingsBackEnd {
public:
    MemoryStores();
    ~MemoryStores() override;
    MemoryStores(const MemoryStores&) = delete;
    MemoryStores& operator=(const MemoryStores&) = delete;

    LONG openKey(HKEY parent, const char* subKey, REGSAM access, HKEY* result) override;
    LONG queryValue(HKEY key, const char* valueName, const DWORD* reserved, DWORD* type, BYTE* data,
                    DWORD* size) override;
    LONG closeKey(HKEY key) override;
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue) override;
    bool save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;

private:
    // Stores of a test's own nest inside those that its program installed:
    // at their end the ones before them are back.
    static void install(MemoryStores* stores);
    static inline MemoryStores* current_ = nullptr;
    MemoryStores* previous_;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> settings_;
};

}  // namespace tarv::test
