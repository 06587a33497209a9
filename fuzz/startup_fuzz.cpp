// Start-up on any argument text, against the fake system: it opens at most
// one form, and a handle it cannot hold stops it with its own error only.
#include "app/startup.h"
#include "platform/command_line.h"
#include "shared/shared_state.h"
#include "tests/support/fake_system.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarv::test::FakeSystem fake;
    tarv::test::install(&fake);
    tarv::shared = tarv::SharedState{};
    // Every second input finds a saver window already open.
    if (size % 2 == 1) fake.windows["Tarv Screensaver Main Form"] = 0x400007;

    tarv::setCommandLine(std::string(reinterpret_cast<const char*>(data), size));
    int opened = 0;
    const auto open = [&] { ++opened; };
    try {
        tarv::Main({open, open, open, open});
    } catch (const tarv::StartupError&) {
        if (opened != 0) __builtin_trap();
    }
    if (opened > 1) __builtin_trap();
    if (opened == 1 && !tarv::SelectsAMode(tarv::Command())) __builtin_trap();
    tarv::test::install(nullptr);
    return 0;
}
