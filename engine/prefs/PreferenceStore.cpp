/*
 * Adds typed reads on top of Find and holds the process-wide current store. The pointer is atomic
 * and not owned, so an installed store must outlive its use.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::atomic<PreferenceStore*> current{nullptr};

template <class T> T Typed(const PreferenceStore& store, std::string_view key, T defaultValue) {
    auto value = store.Find(key);
    if (!value) return defaultValue;
    // Only the exact stored type matches: a stored int 3 read through GetFloat gives the default,
    // with no conversion.
    if (auto* v = std::get_if<T>(&*value)) return std::move(*v);
    return defaultValue;
}

} // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Typed(*this, key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Typed(*this, key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // The default is made a std::string so that T names a type PrefValue can hold.
    return Typed(*this, key, std::string(defaultValue));
}

PreferenceStore& PreferenceStore::Current() {
    if (auto* store = current.load()) return *store;
    // Unwired code keeps running, but nothing it writes survives the process.
    static MemoryPreferenceStore fallback;
    static std::once_flag warned;
    std::call_once(warned, [] { Log::Warning("prefs: no preference store installed; using a temporary one"); });
    // Values written here stay here: installing a store later does not copy them over.
    return fallback;
}

PreferenceStore* PreferenceStore::SetCurrent(PreferenceStore* store) {
    return current.exchange(store);
}

} // namespace engine
