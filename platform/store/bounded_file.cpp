#include "platform/store/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tarv {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

BoundedFile readBoundedFile(const std::filesystem::path& file, std::size_t maxBytes) {
    BoundedFile result;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer. O_NOCTTY: a terminal never becomes ours by being opened.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.exists = true;
        result.problem = std::string("cannot be opened: ") + std::strerror(errno);
        return result;
    }
    result.exists = true;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.problem = std::string("cannot be examined: ") + std::strerror(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.problem = "is " + kindOf(st.st_mode) + ", not a regular file; not read";
        return result;
    }
    const auto tooLarge = [&] {
        result.bytes.clear();
        result.problem = "is larger than " + std::to_string(maxBytes) + " bytes; not read";
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        tooLarge();
        return result;
    }
    // The file may grow while it is read: read one byte more than allowed to
    // notice.
    result.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled > maxBytes) {
                tooLarge();
                return result;
            }
            result.bytes.resize(std::min(maxBytes + 1, filled * 2 + 1));
        }
        const ssize_t got = ::read(fd.get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.bytes.clear();
            result.problem = std::string("cannot be read: ") + std::strerror(errno);
            return result;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) {
        tooLarge();
        return result;
    }
    result.bytes.resize(filled);
    return result;
}

}  // namespace tarv
