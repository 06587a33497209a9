#include "tests/e2e/support/process_memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace tarv::e2e {

long peakAddressSpaceBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmPeak:")) return std::atol(line.c_str() + 7) * 1024;
    return 0;
}

}  // namespace tarv::e2e
