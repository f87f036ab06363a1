/*
 * Keeps a SQLite database file and its companion files together while the store is moved aside,
 * deleted, checked for emptiness or flushed. The companions share the database's path plus a
 * suffix, so the helpers that move or delete go through WithSuffix and the one journal list. Apart
 * from the main rename in MoveAside, failures are swallowed.
 */
#include "engine/prefs/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The journal files travel with the database: left behind, SQLite would replay them into the fresh one.
constexpr const char* kJournals[] = {"-wal", "-journal"};

// Local time to the second, so two calls within one second give the same text; MoveAside adds a
// counter for that case.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

fs::path WithSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

fs::path MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = file.string() + ".corrupt-" + Stamp();
    fs::path target = base;
    // A name counts as used if only a journal of it is left, because rename replaces an existing
    // target. The counter starts at 2: base, base-2, base-3.
    auto taken = [](const fs::path& t) {
        std::error_code ignored;
        if (fs::exists(t, ignored)) return true;
        for (auto* j : kJournals)
            if (fs::exists(WithSuffix(t, j), ignored)) return true;
        return false;
    };
    for (int n = 2; taken(target); ++n)
        target = base + "-" + std::to_string(n);

    // The database goes first: if this fails, the journals have not been touched and the set stays
    // whole under its old name.
    fs::rename(file, target, ec);
    if (ec) return {};
    std::error_code ignored;
    for (auto* j : kJournals) {
        if (fs::exists(WithSuffix(file, j), ignored)) fs::rename(WithSuffix(file, j), WithSuffix(target, j), ignored);
    }
    // The shared-memory file is only an index that SQLite rebuilds from the log, so it is dropped,
    // not moved.
    fs::remove(WithSuffix(file, "-shm"), ignored);
    return target;
}

void RemoveWithJournals(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (auto* j : kJournals)
        fs::remove(WithSuffix(file, j), ignored);
    fs::remove(WithSuffix(file, "-shm"), ignored);
}

bool IsEmptyStore(const fs::path& file) {
    std::error_code ec;
    // A missing file, a directory or a failed size query all give false, so an unreadable store is
    // not taken for an empty one.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != 0 || ec) return false;
    const fs::path wal = WithSuffix(file, "-wal");
    return !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
}

void SyncToDisk(const fs::path& p, bool directory) {
    // O_DIRECTORY makes the open fail when the path is not a directory. A failed open or fsync
    // goes unreported.
    int fd = open(p.c_str(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace engine
