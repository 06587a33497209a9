#pragma once

#include <sys/types.h>

namespace tarv::e2e {

// The most address space the process has held so far (VmPeak), in bytes;
// 0 when it cannot be read.
long peakAddressSpaceBytes(pid_t pid);

}  // namespace tarv::e2e
