/*
 * Holds a bag as one entry per creature kind plus a running total, and stores it as JSON text in
 * the preferences. Get, PopFirst and TryPop change an entry and the total together, raise events
 * and then save. Saving stays off until SetSaveKeyAndLoad has run. An entry that reaches zero
 * remains in the list, so code that reads it must check the quantity.
 */
#include "src/player/bag/BagData.h"

#include "engine/assets/JsonRead.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataManager.h"

#include <algorithm>

BagData::BagData(bool infinity, Lookup find) : isInfinityCapacity(infinity), lookup(std::move(find)) {
    if (!lookup)
        lookup = [](std::string_view id) -> std::shared_ptr<MarinerData> {
            // The table is fetched on each call rather than at construction, so a bag can be built
            // before the data manager exists.
            DataManager* dm = DataManager::Ins();
            ListMarinerData* table = dm ? dm->AllMarinerDatas() : nullptr;
            return table ? table->GetData(id) : nullptr;
        };
}

// OnAdd and OnRemove carry the difference and fire before the new total is stored: going from 3 to
// 5 raises OnAdd with 2 while GetCount still gives 3. The other two events fire even when the
// value is unchanged.
void BagData::SetGetCount(int value) {
    if (value > getCount) OnAdd(value - getCount);
    if (value < getCount) OnRemove(getCount - value);
    getCount = value;
    OnChangeGetCount(value);
    OnChangeAbility(CanGet());
}

// Lowering the capacity removes nothing; it only makes CanGet false once the total reaches it.
void BagData::SetCapacity(int value) {
    capacity = value;
    OnChangeCapacity(value);
    OnChangeAbility(CanGet());
}

std::shared_ptr<MarinerBagData> BagData::GetBagData(std::string_view id) const {
    for (const auto& e : catchedMariners)
        if (e->DataID == id) return e;
    return nullptr;
}

std::shared_ptr<MarinerBagData> BagData::Get(std::shared_ptr<MarinerData> data, int quantity) {
    // A negative amount would take units out without the checks of TryPop.
    if (!data || quantity < 0) return nullptr;
    // The total moves first, so its listeners run before the entry is created or raised.
    SetGetCount(getCount + quantity);
    std::shared_ptr<MarinerBagData> entry = GetBagData(data->ID);
    if (!entry) {
        entry = std::make_shared<MarinerBagData>();
        entry->DataID = data->ID;
        entry->Data.asset = data;
        catchedMariners.push_back(entry);
    }
    entry->Quantity += quantity;
    Save();
    return entry;
}

std::shared_ptr<MarinerData> BagData::PopFirst() {
    for (const auto& e : catchedMariners) {
        if (e->Quantity <= 0) continue;
        e->Quantity -= 1;
        SetGetCount(getCount - 1);
        OnUpdateValue(*e);
        Save();
        return e->Data.asset;
    }
    return nullptr;
}

bool BagData::TryPop(std::string_view id, int quantity) {
    std::shared_ptr<MarinerBagData> e = GetBagData(id);
    // All checks come before any change, so asking for 5 of 3 fails and leaves the bag as it was.
    if (!e || quantity < 0 || e->Quantity < quantity) return false;
    e->Quantity -= quantity;
    SetGetCount(getCount - quantity);
    OnUpdateValue(*e);
    Save();
    return true;
}

bool BagData::Has(const MarinerData& data) const {
    std::shared_ptr<MarinerBagData> e = GetBagData(data.ID);
    return e && e->Quantity > 0;
}

void BagData::SetSaveKeyAndLoad(std::string key) {
    saveKey = std::move(key);
    Load();
    // On the first call this is set only after loading, so earlier changes cannot overwrite the
    // stored bag.
    needSave = true;
}

std::string BagData::ToJson() const {
    engine::Json datas = engine::Json::array();
    // Only the ID and quantity are written; Load finds the creature data again by ID.
    for (const auto& e : catchedMariners)
        datas.push_back({{"DataID", e->DataID}, {"Quantity", e->Quantity}});
    return engine::Json{{"Datas", std::move(datas)}}.dump();
}

void BagData::Save() const {
    if (!needSave || saveKey.empty()) return;
    engine::Prefs().SetString(saveKey, ToJson());
}

void BagData::Load() {
    if (saveKey.empty()) return;
    const std::string text = engine::Prefs().GetString(saveKey);
    if (text.empty()) return;
    engine::Log::Debugf("Load bag '{}' ({} bytes)", saveKey, text.size());
    const std::optional<engine::Json> parsed = engine::ParseJsonSafe<engine::Json>(text, saveKey);
    static const engine::Json kUnreadable;
    const engine::Json& j = parsed ? *parsed : kUnreadable;
    // An object without Datas is accepted and read as an empty bag.
    if (!parsed || !j.is_object() || (j.contains("Datas") && !j["Datas"].is_array())) {
        // Kept aside before the next save replaces it, so a damaged bag can still be recovered.
        engine::Prefs().SetString(BrivoExtension::PreferenceStoreExtension::BackupKey(saveKey), text);
        engine::Log::Warning("Bag '" + saveKey + "' is unreadable; starting empty");
        catchedMariners.clear();
        getCount = 0;
        return;
    }
    std::vector<std::shared_ptr<MarinerBagData>> loaded;
    // Wide, because three kinds at the maximum already add up to 3,000,000,000, more than a 32-bit
    // int holds.
    long long count = 0;
    for (const engine::Json& item : j.value("Datas", engine::Json::array())) {
        if (!item.is_object()) continue;
        const engine::Json& idJson = item.contains("DataID") ? item["DataID"] : engine::Json();
        // A missing, non-integer or negative quantity becomes 0 and the entry is still kept.
        const engine::Json& qJson = item.contains("Quantity") ? item["Quantity"] : engine::Json();
        if (!idJson.is_string()) continue;
        const std::string id = idJson.get<std::string>();
        // Read wide and held to range: a saved count must not wrap or overflow the totals.
        const int quantity =
            qJson.is_number_integer() ? int(std::clamp<long long>(qJson.get<long long>(), 0, kMaxQuantity)) : 0;
        std::shared_ptr<MarinerData> data = lookup(id);
        if (!data) {
            engine::Log::Warning("Bag '" + saveKey + "': no creature '" + id + "'; entry skipped");
            continue;
        }
        // Repeated IDs are merged, 4 and 3 giving 7, because GetBagData would only ever find the
        // first.
        auto same = std::find_if(loaded.begin(), loaded.end(), [&](const auto& e) { return e->DataID == id; });
        if (same != loaded.end()) {
            (*same)->Quantity =
                BrivoExtension::PreferenceStoreExtension::AddClamped((*same)->Quantity, quantity, 0, kMaxQuantity);
        } else {
            auto e = std::make_shared<MarinerBagData>();
            e->DataID = id;
            e->Data.asset = std::move(data);
            e->Quantity = quantity;
            loaded.push_back(std::move(e));
        }
    }
    for (const auto& e : loaded)
        count += e->Quantity;
    // A limited bag never holds more than it can: the surplus goes from the last kinds first.
    if (!isInfinityCapacity && capacity > 0 && count > capacity) {
        engine::Log::Warningf("Bag '{}' held {} of {}; the surplus is dropped", saveKey, count, capacity);
        for (auto it = loaded.rbegin(); it != loaded.rend() && count > capacity; ++it) {
            const int drop = int(std::min<long long>((*it)->Quantity, count - capacity));
            (*it)->Quantity -= drop;
            count -= drop;
        }
    }
    catchedMariners = std::move(loaded);
    // Written directly rather than through SetGetCount, so loading raises no events.
    getCount = int(std::min<long long>(count, kMaxQuantity));
}
