#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& file, std::string& error) {
    Release();
    // Not inherited by programs the game starts, so none of them keeps the folder locked.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot make the lock file '" + file.string() + "': " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) return Result::Taken;
        error = "cannot lock '" + file.string() + "': " + std::strerror(cause);
        return Result::Unavailable;
    }
    _fd = fd;
    return Result::Held;
}

void InstanceLock::Release() {
    if (_fd < 0) return;
    ::close(_fd);  // closing the only descriptor lets go of the lock
    _fd = -1;
}

}  // namespace eng
