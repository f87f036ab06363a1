#pragma once

#include "engine/event/Event.h"
#include "src/player/bag/MarinerBagData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

/// What a diver carries, as counts against a capacity; saved on every change once loaded.
class BagData {
public:
    /// The most of one kind (and in all) a saved bag is read with.
    static constexpr int kMaxQuantity = 1'000'000'000;
    /// Finds a creature kind by ID when a saved bag is read.
    using Lookup = std::function<std::shared_ptr<MarinerData>(std::string_view id)>;

    /// Without a lookup, kinds are found in the data manager's creature table.
    explicit BagData(bool isInfinityCapacity = false, Lookup lookup = {});

    engine::Event<const MarinerBagData&> OnUpdateValue;
    /// A caught or collected unit reached the bag view; raised by the owners.
    engine::Event<const MarinerBagData&, engine::Transform*> OnCollect;
    engine::Event<int> OnChangeGetCount;
    engine::Event<int> OnChangeCapacity;
    engine::Event<bool> OnChangeAbility;
    engine::Event<int> OnAdd;
    engine::Event<int> OnRemove;

    int GetCount() const { return getCount; }
    void SetGetCount(int value);
    int Capacity() const { return capacity; }
    void SetCapacity(int value);
    bool IsInfinityCapacity() const { return isInfinityCapacity; }
    bool CanGet() const { return isInfinityCapacity || getCount < capacity; }
    const std::string& SaveKey() const { return saveKey; }

    void SetSaveKeyAndLoad(std::string key);
    /// Adds without a capacity check: callers add only while CanGet holds.
    std::shared_ptr<MarinerBagData> Get(std::shared_ptr<MarinerData> data, int quantity);
    /// One unit of the first kind that has any; null when empty.
    std::shared_ptr<MarinerData> PopFirst();
    bool TryPop(const MarinerData& data, int quantity) { return TryPop(data.ID, quantity); }
    bool TryPop(std::string_view id, int quantity);
    bool Has(const MarinerData& data) const;
    std::shared_ptr<MarinerBagData> GetBagData(std::string_view id) const;
    const std::vector<std::shared_ptr<MarinerBagData>>& ValueList() const { return catchedMariners; }

    void Save() const;
    void Load();

    /// The saved JSON text of the current contents.
    std::string ToJson() const;

private:
    std::string saveKey;
    int getCount = 0;
    int capacity = 0;
    bool needSave = false;
    bool isInfinityCapacity = false;
    Lookup lookup;
    std::vector<std::shared_ptr<MarinerBagData>> catchedMariners;
};
