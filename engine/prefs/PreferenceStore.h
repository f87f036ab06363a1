#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// A saved value keeps the type it was written with.
using PrefValue = std::variant<int, float, std::string>;
using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;

/// A store that cannot be opened or created (file, reason in the message).
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Saved key-value state. Every write is durable when it returns: there is no save step.
/// A read of an absent key, or of a key stored with another type, gives the caller's default.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// False when the write could not be saved (already logged). A store that keeps unsaved
    /// writes (see HasUnsavedChanges) still reads the new value and retries it; others keep the old one.
    bool SetInt(std::string_view key, int value) { return Set(key, PrefValue(value)); }
    bool SetFloat(std::string_view key, float value) { return Set(key, PrefValue(value)); }
    bool SetString(std::string_view key, std::string_view value) { return Set(key, PrefValue(std::string(value))); }

    /// The stored value with its type; none when absent.
    virtual std::optional<PrefValue> Find(std::string_view key) const = 0;
    /// Writes one key, replacing any value and type it had.
    virtual bool Set(std::string_view key, const PrefValue& value) = 0;
    /// All entries or none; a key given twice keeps its last value.
    virtual bool SetMany(const PrefEntries& entries) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    /// Every key with its typed value, ordered by key (bytewise).
    virtual PrefEntries Snapshot() const = 0;

    /// Tries again to save writes that failed; true when nothing is left unsaved.
    virtual bool Flush() { return true; }
    /// True while some writes live only in memory: quitting now would lose them.
    virtual bool HasUnsavedChanges() const { return false; }
    /// A short text for the player while writes can't be saved; empty when everything is saved.
    virtual std::string LastError() const { return {}; }
    /// A short text for the player about damage found when the save was opened, once; empty
    /// afterwards or when there was none.
    virtual std::string TakeNotice() { return {}; }

    /// The store the game reads and writes; an in-memory one (with a warning) until one is installed.
    static PreferenceStore& Current();
    /// Installs a store the caller keeps alive (null uninstalls); returns the previous one.
    static PreferenceStore* SetCurrent(PreferenceStore* store);
};

/// Installs a store as current for its lifetime and puts the previous one back.
class ScopedPreferenceStore {
public:
    explicit ScopedPreferenceStore(PreferenceStore& store) : previous_(PreferenceStore::SetCurrent(&store)) {}
    ~ScopedPreferenceStore() { PreferenceStore::SetCurrent(previous_); }
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

private:
    PreferenceStore* previous_;
};

/// Shorthand for PreferenceStore::Current().
inline PreferenceStore& Prefs() {
    return PreferenceStore::Current();
}

} // namespace engine
