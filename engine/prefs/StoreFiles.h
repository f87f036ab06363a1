#pragma once

#include <filesystem>
#include <system_error>

namespace engine {

/// `p` with `suffix` appended to its file name (`prefs.db` + `-wal`).
std::filesystem::path WithSuffix(const std::filesystem::path& p, const char* suffix);
/// Renames an unusable database and its journals to `<file>.corrupt-<time>[-n]`, never over an
/// earlier one; returns the new name (empty, with `ec` set, when the rename failed).
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec);
/// Removes a database file and its journals.
void RemoveWithJournals(const std::filesystem::path& file);
/// True for a 0-byte file with no log beside it that could still hold its commits.
bool IsEmptyStore(const std::filesystem::path& file);
/// Flushes a file (or a directory, for the renames in it) to the disk; best effort.
void SyncToDisk(const std::filesystem::path& p, bool directory = false);

} // namespace engine
