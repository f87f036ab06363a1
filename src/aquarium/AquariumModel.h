#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"

#include <string>

class ListModelData;

/// Shows the model in use of one model list under `modelParent` and swaps it when the choice
/// changes.
class AquariumModel : public engine::Behaviour {
public:
    /// The list whose model in use is shown; the data manager's tank models when unset.
    engine::AssetRef<ListModelData> modelData;
    /// Where the model goes; this object when unset.
    engine::Ref<engine::GameObject> modelParent;
    /// Show the model at start without waiting for an owner to ask.
    bool autoInit = false;

    /// The new model object, raised before the previous one is removed.
    engine::Event<engine::GameObject&> OnRespawn;

    engine::GameObject* CurrentModel() const { return currentModel.Get(); }
    ListModelData* ModelList() const;
    /// Replaces the shown model with a copy of the list's model in use; nothing without one.
    void Init();

    void Awake() override;
    void Start() override;

private:
    void OnChangeUsingModel(ListModelData& list, const std::string& previousID);

    engine::Ref<engine::GameObject> currentModel;
    engine::Subscription onChangeUsing_;
};
