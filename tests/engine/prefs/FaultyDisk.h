/*
 * Puts a thin layer between SQLite and the disk so that tests can make writes fail on demand. The
 * constructor copies the default VFS, changes its name, file size and open function, and registers
 * the copy as the new default. Each file opened through it carries a second, real file handle, to
 * which the method table forwards the calls. While an error code is set, xWrite returns it instead
 * of forwarding.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>

namespace test_support {

/// Makes every SQLite write in this process fail with a chosen error while alive and armed:
/// a default VFS that wraps the real one and answers xWrite itself. Connections must be
/// opened after construction and closed before destruction.
class FaultyDisk {
public:
    FaultyDisk() {
        // Must come before the registration below, or the lookup would return the wrapper and it
        // would call itself.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty-disk";
        // SQLite allocates this many bytes per file: the wrapper first, then room for the real
        // VFS's own file object.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
    }
    ~FaultyDisk() {
        // The code is static and would otherwise outlive this object and fail the next one's
        // writes.
        failWith_ = 0;
        sqlite3_vfs_unregister(&vfs_);
    }
    // SQLite keeps the address of vfs_, so the object has to stay where it was registered.
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    /// SQLITE_FULL, SQLITE_IOERR_WRITE, ...; 0 lets writes through again.
    void FailWritesWith(int code) { failWith_ = code; }

private:
    struct File {
        // Must be the first member, because SQLite passes a sqlite3_file* that is cast back to
        // File*.
        sqlite3_file base;
        sqlite3_file* real; // lives right after this struct, in the same allocation
    };

    // Static because SQLite calls plain functions that have no access to the object. Two
    // FaultyDisk objects alive at once would therefore share this state.
    static inline sqlite3_vfs* real_ = nullptr;
    static inline std::atomic<int> failWith_{0};

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the real
        // file's null keeps it from closing a file that never opened.
        file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
        return rc;
    }

    // clang-format off
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); },
        [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            // Returns before the real file is touched, so a failed write leaves no bytes behind.
            // Truncate and sync still go through.
            if (int code = failWith_.load()) return code;
            return Real(f)->pMethods->xWrite(Real(f), p, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
        [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
        [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int pg, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), pg, size, extend, out);
        },
        [](sqlite3_file* f, int at, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), at, n, flags); },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
    };
    // clang-format on

    sqlite3_vfs vfs_{};
};

} // namespace test_support
