#pragma once

#include "engine/assets/ObjectIO.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

/// A list of item views over records that reuses its views: `Display` shows one view per
/// record, making views only when there are more records than ever before.
template <class TItem, class TData> class ListItem : public engine::Behaviour {
public:
    using View = TItem;
    using Record = TData;
    using Datas = std::vector<std::shared_ptr<TData>>;

    /// Item template.
    engine::Ref<TItem> prefab;
    /// Container of the views (this object when unset).
    engine::Ref<engine::GameObject> itemParent;
    std::vector<engine::Ref<TItem>> unuseItems;
    std::vector<engine::Ref<TItem>> usingItems;

    const std::vector<engine::Ref<TItem>>& UsingItems() const { return usingItems; }

    /// Shows `datas` (none hides every view in use).
    void Display(const Datas* datas) {
        Prune(usingItems);
        Prune(unuseItems);
        if (!datas) {
            for (auto& item : usingItems)
                item->gameObject().SetActive(false);
            return;
        }
        for (auto& item : unuseItems)
            usingItems.push_back(item);
        unuseItems.clear();
        while (usingItems.size() < datas->size()) {
            TItem* item = Spawn();
            if (!item) break;
            OnItemSpawned(item);
            usingItems.emplace_back(item);
        }
        for (std::size_t i = 0; i < usingItems.size(); ++i) {
            TItem* item = usingItems[i].Get();
            if (i < datas->size()) {
                item->gameObject().SetActive(true);
                item->SetData((*datas)[i]);
            } else {
                item->gameObject().SetActive(false);
            }
        }
        while (usingItems.size() > datas->size()) {
            unuseItems.push_back(usingItems.back());
            usingItems.pop_back();
        }
    }
    void Display(const Datas& datas) { Display(&datas); }

    void AddUseItem(TItem* item) {
        item->gameObject().SetParent(Parent(), false);
        usingItems.emplace_back(item);
        item->gameObject().SetActive(true);
    }
    void AddUnuseItem(TItem* item) {
        item->gameObject().SetParent(Parent(), false);
        unuseItems.emplace_back(item);
        item->gameObject().SetActive(false);
    }

protected:
    /// Runs for every newly made view, before it shows data.
    virtual void OnItemSpawned(TItem* item) {}

private:
    engine::GameObject* Parent() {
        engine::GameObject* p = itemParent.Get();
        return p ? p : &gameObject();
    }
    TItem* Spawn() {
        TItem* original = prefab.Get();
        if (!original) return nullptr;
        engine::GameObject* g = engine::Instantiate(original->gameObject(), Parent());
        return g ? g->template GetComponent<TItem>() : nullptr;
    }
    static void Prune(std::vector<engine::Ref<TItem>>& items) {
        std::erase_if(items, [](const engine::Ref<TItem>& r) { return !r.Get(); });
    }
};

/// Registers a concrete list with its template and container fields.
template <class TList> engine::TypeBuilder<TList> RegisterListItem(const std::string& name) {
    using List = ListItem<typename TList::View, typename TList::Record>;
    return engine::RegisterComponent<TList>(name).Field("prefab", &List::prefab).Field("itemParent", &List::itemParent);
}
