// The seams between the program and its platform are installed once, by
// start-up or by a test, before anything uses them.
#pragma once

namespace tarv {

// Says which seam was used before it was installed and aborts: a bug of
// start-up or of a test, never a state to run on in.
[[noreturn]] void nothingInstalled(const char* seam);

// One seam's installed implementation.
template <typename Seam>
class Installed {
public:
    explicit constexpr Installed(const char* name) : name_(name) {}
    Seam& operator*() const {
        if (!seam_) nothingInstalled(name_);
        return *seam_;
    }
    void install(Seam* seam) { seam_ = seam; }

private:
    const char* name_;
    Seam* seam_ = nullptr;
};

}  // namespace tarv
