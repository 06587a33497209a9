#include "tests/support/registry_bytes.h"

namespace tarv::test {

std::vector<BYTE> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace tarv::test
