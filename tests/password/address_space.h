// Leaves a test process too little address space for the password's hash,
// as a small limit (prlimit --as) or a full machine would. For death tests:
// the limit stays with the process.
#pragma once

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tarv::test {

inline long virtualMemoryBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) return std::atol(line.c_str() + 7) * 1024;
    }
    return 0;
}

// What the process has now and this much more; exits with status 2 when
// the limit cannot be set.
inline void limitAddressSpaceToWhatIsUsedAnd(rlim_t spareBytes) {
    const rlim_t limit = static_cast<rlim_t>(virtualMemoryBytes()) + spareBytes;
    const rlimit cap{limit, limit};
    if (::setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(2);
}

inline constexpr rlim_t tooLittleForTheHash = rlim_t{32} << 20;

}  // namespace tarv::test
