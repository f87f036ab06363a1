/*
 * Keeps preferences in a sorted map behind one mutex, which each method holds for its whole body,
 * so concurrent calls see whole operations. Values are returned as copies, and writes report
 * success even when deleting an absent key.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

std::optional<PrefValue> MemoryPreferenceStore::Find(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::Set(std::string_view key, const PrefValue& value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemoryPreferenceStore::SetMany(const PrefEntries& entries) {
    std::lock_guard lock(mutex_);
    // Entries are applied in order under one lock: a repeated key ends with its last value, and no
    // reader sees half the batch.
    for (auto& [key, value] : entries)
        values_.insert_or_assign(key, value);
    return true;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryPreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    return true;
}

PrefEntries MemoryPreferenceStore::Snapshot() const {
    std::lock_guard lock(mutex_);
    return PrefEntries(values_.begin(), values_.end());
}

} // namespace engine
