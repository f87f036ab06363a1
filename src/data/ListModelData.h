#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "src/data/ListBaseData.h"
#include "src/data/ModelData.h"

#include <memory>
#include <string>
#include <vector>

/// A list of models with one chosen model, saved per list `ID`.
class ListModelData : public ListBaseData<ModelData>, public std::enable_shared_from_this<ListModelData> {
public:
    /// ID of the default model among `Datas` (owned from the start in content).
    std::string defaultModel;
    std::vector<engine::Ref<engine::GameObject>> Prefabs;

    /// Raised after the chosen model was saved: the list and the previously chosen ID.
    static inline engine::Event<ListModelData&, const std::string&> OnChangeUsingModel;

    std::string UsingKey() const { return "USING_TANK_MODEL_ID" + ID; }
    /// The saved choice, else the default model's ID (empty without a default).
    std::string UsingModelID() const;
    void SetUsingModelID(const std::string& id);
    /// The chosen record once owned, else the default model.
    std::shared_ptr<ModelData> UsingModel() const;
    std::shared_ptr<ModelData> DefaultModel() const { return GetData(defaultModel); }

    /// Points each record's Manager at this list.
    void BindRecords();
};
