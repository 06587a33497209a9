/*
 * Builds the registry text that sets tarv-idle's wait and protection, and looks up a process's
 * first child in /proc.
 */
#include "tests/host/idle_fixture.h"

namespace tarv::e2e {

std::string desktopSettings(int waitSeconds, bool usePassword) {
    return "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
           "\"ScreenSaveActive\"=\"1\"\n\"ScreenSaveTimeOut\"=\"" +
           std::to_string(waitSeconds) + "\"\n" +
           (usePassword ? "\"ScreenSaveUsePassword\"=dword:00000001\n" : "");
}

pid_t childOf(pid_t parent) {
    const std::string children =
        test::readFile("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    // The file lists process ids separated by spaces; stol stops at the first space.
    return children.empty() ? 0 : static_cast<pid_t>(std::stol(children));
}

}  // namespace tarv::e2e
