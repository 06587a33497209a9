#include "platform/store/atomic_file.h"

#include "platform/store/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace tarv {

namespace {

std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Readers notice a change by the file's time and size. File times come from
// a coarse clock, so a rewrite of the same size within a few milliseconds
// could look unchanged: give the new file a time after the old one's.
void stampAfter(int fd, const std::filesystem::path& old) {
    struct stat before {};
    if (::stat(old.c_str(), &before) != 0) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    timespec later = before.st_mtim;
    if (++later.tv_nsec == 1'000'000'000) {
        later.tv_nsec = 0;
        ++later.tv_sec;
    }
    const bool nowIsLater =
        now.tv_sec > later.tv_sec || (now.tv_sec == later.tv_sec && now.tv_nsec > later.tv_nsec);
    const timespec times[2] = {{0, UTIME_OMIT}, nowIsLater ? now : later};
    ::futimens(fd, times);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            // Nothing written and no error either: errno still holds some
            // earlier call's. A file that takes no more bytes is full.
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const std::filesystem::path folder = file.parent_path();
    if (!makeOwnerOnlyFolder(folder)) {
        error = reason("cannot create " + folder.string());
        return false;
    }
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) {
        error = reason("cannot create a file in " + folder.string());
        return false;
    }
    const std::filesystem::path temporary = pattern;
    bool ok = writeAll(fd, bytes);
    if (!ok) error = reason("cannot write " + temporary.string());
    if (ok && ::fsync(fd) != 0) {
        error = reason("cannot flush " + temporary.string());
        ok = false;
    }
    if (ok) stampAfter(fd, file);
    if (::close(fd) != 0 && ok) {
        error = reason("cannot write " + temporary.string());
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = reason("cannot replace " + file.string());
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts only once the folder is on disk.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace tarv
