// Why the chosen mode cannot start (a host window handle that does not fit
// 32 bits, a lock that could not be opened again): start-up and the forms
// it opens throw it, and the program says so and ends with a failure.
#pragma once

#include <stdexcept>

namespace tarv {

class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tarv
