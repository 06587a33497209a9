#include "tests/e2e/support/read_text.h"

#include <fstream>
#include <sstream>

namespace tarv::e2e {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tarv::e2e
