#include "platform/installed.h"

#include <cstdio>
#include <cstdlib>

namespace tarv {

void nothingInstalled(const char* seam) {
    std::fprintf(stderr, "tarv: no %s installed\n", seam);
    std::abort();
}

}  // namespace tarv
