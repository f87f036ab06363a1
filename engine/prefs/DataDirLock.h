#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// An exclusive lock on a data dir, so a second copy of the game can't write the same save.
/// Taken with flock on `<dir>/.lock` without waiting; the system drops it when the holder exits,
/// however it exits. Not inherited by programs the holder starts.
class DataDirLock {
public:
    /// Tries once to take the lock, creating the directory if needed; see Locked().
    explicit DataDirLock(std::filesystem::path dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    static std::filesystem::path FileIn(const std::filesystem::path& dir) { return dir / ".lock"; }

    bool Locked() const { return fd_ >= 0; }
    /// True when another holder has it (another instance is running); false for other failures.
    bool HeldElsewhere() const { return heldElsewhere_; }
    /// Why the lock was not taken, naming the directory; empty when locked.
    const std::string& Error() const { return error_; }

private:
    std::filesystem::path dir_;
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string error_;
};

} // namespace engine
