#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <mutex>

namespace engine {

/// The preference store for tests and throwaway runs: same semantics, nothing on disk.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<PrefValue> Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefValue& value) override;
    bool SetMany(const PrefEntries& entries) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    PrefEntries Snapshot() const override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, PrefValue, std::less<>> values_;
};

} // namespace engine
