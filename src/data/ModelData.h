#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/data/LockedFeatureData.h"

#include <memory>
#include <string>

class ListModelData;

/// A buyable model (tank, statue, bag, hat).
class ModelData : public LockedFeatureData {
public:
    engine::Ref<engine::GameObject> Prefab;
    /// Analytics name; empty sends nothing.
    std::string eventName;

    /// The list that holds this model (bound when the list is loaded).
    ListModelData* Manager() const { return manager.lock().get(); }
    void SetManager(std::weak_ptr<ListModelData> list) { manager = std::move(list); }

    bool IsUsing() const;
    void Use();
    void Own() override;

private:
    std::weak_ptr<ListModelData> manager;
};
