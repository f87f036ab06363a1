/*
 * Keeps one instance of the chosen model under its parent object. Init resolves the list, copies
 * the template and retires the old copy; it runs at start with autoInit, on an owner's call, or
 * when the choice changes while a model is shown.
 */
#include "src/aquarium/AquariumModel.h"

#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/data/DataManager.h"
#include "src/data/ListModelData.h"

ListModelData* AquariumModel::ModelList() const {
    if (modelData) return modelData.Get();
    DataManager* dm = DataManager::Ins();
    return dm ? dm->AllTankModelDatas() : nullptr;
}

void AquariumModel::Awake() {
    onChangeUsing_ = ListModelData::OnChangeUsingModel.Subscribe(
        [this](ListModelData& list, const std::string& previousID) { OnChangeUsingModel(list, previousID); });
}

void AquariumModel::Start() {
    if (autoInit) Init();
}

void AquariumModel::OnChangeUsingModel(ListModelData& list, const std::string&) {
    // Only a shown model is replaced; a hidden tank builds its own when it is set up.
    if (!currentModel) return;
    // Matching by ID as well as by address also accepts a different list object that carries the
    // same ID.
    const ListModelData* mine = ModelList();
    if (mine && (mine == &list || mine->ID == list.ID)) Init();
}

void AquariumModel::Init() {
    ListModelData* list = ModelList();
    std::shared_ptr<ModelData> model = list ? list->UsingModel() : nullptr;
    if (!model) return;
    engine::GameObject* prefab = model->Prefab.Get();
    if (!prefab) {
        engine::Log::Warningf("{}: model '{}' has no template", gameObject().Path(), model->ID);
        return;
    }
    engine::GameObject* parent = modelParent ? modelParent.Get() : &gameObject();
    engine::GameObject* made = engine::Instantiate(*prefab, parent);
    if (!made) return;
    // The old copy is remembered and destroyed last, so OnRespawn listeners can still reach it
    // while CurrentModel already returns the new one.
    engine::Ref<engine::GameObject> previous = currentModel;
    currentModel.Reset(made);
    OnRespawn(*made);
    if (engine::GameObject* old = previous.Get(); old && old != made) GetWorld().Destroy(old);
}
