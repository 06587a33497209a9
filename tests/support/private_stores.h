// Stores of the test's own for its lifetime: the registry and the settings
// that the forms read and write, never the user's. On Linux the files of a
// private configuration folder; on Windows stores in memory, in place of
// the user's registry.
#pragma once

#ifdef _WIN32
#include "tests/support/win32/memory_stores.h"
namespace tarv::test {
using PrivateStores = MemoryStores;
}
#else
#include "tests/support/scoped_config_dir.h"
namespace tarv::test {
using PrivateStores = ScopedConfigDir;
}
#endif
