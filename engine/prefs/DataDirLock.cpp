#include "engine/prefs/DataDirLock.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirLock::DataDirLock(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        error_ = fmt::format("can't create '{}': {}", dir_.string(), ec.message());
        return;
    }
    const auto file = FileIn(dir_);
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = fmt::format("can't open '{}': {}", file.string(), std::strerror(errno));
        return;
    }
    // The lock belongs to this open file description: a second open, even in this process, conflicts.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        heldElsewhere_ = err == EWOULDBLOCK;
        error_ = heldElsewhere_ ? fmt::format("already running on {}", dir_.string())
                                : fmt::format("can't lock '{}': {}", file.string(), std::strerror(err));
        return;
    }
    fd_ = fd;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_); // closing the last descriptor releases the lock
}

} // namespace engine
