#include "platform/system.h"

#include <cstdio>
#include <cstdlib>

namespace tarv {

namespace {
System* installed = nullptr;
}

System& system() {
    if (!installed) {
        std::fputs("tarv: no system installed\n", stderr);
        std::abort();
    }
    return *installed;
}

void installSystem(System* system) { installed = system; }

}  // namespace tarv
