#pragma once

#include "engine/core/Random.h"

#include <vector>

namespace BrivoExtension::Randomize {

template <class T> struct WeightData {
    T Data{};
    int Weight = 0;
};

/// Weighted random choice: each entry with a positive weight wins its weight's share.
template <class T> class WeightRandomer {
public:
    std::vector<WeightData<T>> items;

    void AddItem(const T& data, int weight) { items.push_back({data, weight}); }

    /// Needs at least one entry. With no positive weight, a uniformly random entry.
    T GetRandomItem() const {
        int total = 0;
        const WeightData<T>* first = nullptr;
        for (auto& e : items)
            if (e.Weight > 0) {
                total += e.Weight;
                if (!first) first = &e;
            }
        if (!first) return items.empty() ? T{} : items[engine::Random::Range(0, int(items.size()))].Data;
        int r = engine::Random::Range(0, total);
        int sum = 0;
        // Strictly greater: r in [0, total) then lands in exactly weight-many values per entry.
        for (auto& e : items) {
            if (e.Weight <= 0) continue;
            sum += e.Weight;
            if (sum > r) return e.Data;
        }
        return first->Data;
    }
};

/// An entry of a ListRandomData; `CanGet` may veto it for a draw.
template <class T> struct RandomData {
    virtual ~RandomData() = default;
    int Weight = 0;
    T Data{};
    virtual bool CanGet() const { return true; }
};

/// Weighted choice over entries that may opt out; returns the entry, or null when none can win.
template <class Entry> class ListRandomData {
public:
    std::vector<Entry> Items;

    Entry* GetRandomItem() {
        int total = 0;
        for (auto& e : Items)
            if (e.CanGet() && e.Weight > 0) total += e.Weight;
        if (total <= 0) return nullptr;
        int r = engine::Random::Range(0, total);
        int sum = 0;
        for (auto& e : Items) {
            if (!e.CanGet() || e.Weight <= 0) continue;
            sum += e.Weight;
            if (sum > r) return &e;
        }
        return nullptr;
    }
};

} // namespace BrivoExtension::Randomize
