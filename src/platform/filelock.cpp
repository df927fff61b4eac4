#include "platform/filelock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"

namespace kv {

namespace {
// The open file is the one the name leads to now.
bool StillNamed(int fd, const std::string& name) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}
}  // namespace

FileLock::Taken FileLock::Take(const std::string& lockPath) {
    if (Held()) return Taken::Yes;
    const std::string name = FsPath(lockPath).string();
    // A program ending cleanly removes its lock file while it holds it: a
    // lock taken on that file meanwhile is on a file without a name, and
    // is taken again on the new one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // A lock file that cannot be written is locked all the same.
        if (fd < 0) fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Taken::NoLock;
        // The lock belongs to this open file: a second open, also in this
        // program, does not get it while the first holds it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Taken::Elsewhere : Taken::NoLock;
        }
        if (StillNamed(fd, name)) {
            fd_ = fd;
            path_ = name;
            return Taken::Yes;
        }
        ::close(fd);
    }
    return Taken::Elsewhere;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void FileLock::RemoveFile() {
    if (fd_ >= 0 && StillNamed(fd_, path_)) ::unlink(path_.c_str());
}

}  // namespace kv
